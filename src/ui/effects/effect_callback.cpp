/*
 * Sends a pooled effect back to its pool, by timer or by call.
 */
#include "ui/effects/effect_callback.hpp"

#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/routine/routine_system.hpp"

void EffectCallback::OnEnable() {
  if (selfRecycleDelay > 0.0f) eng::Invoke(*this, "OnFinished", selfRecycleDelay, [this] { OnFinished(); });
}

void EffectCallback::OnFinished() {
  // An early call drops the pending timer, which would otherwise recycle the object a second time.
  eng::CancelInvoke(*this, "OnFinished");
  eng::Recycle(recycleObject ? *recycleObject : GetNode());
}
