/*
 * Turns a rating into the state of a row of star pictures. SetUp walks the earned stars first and
 * the rest after them, switching nodes on and off in one mode and swapping textures in the other.
 * Earned stars that pop are handed to ShowEffect, whose timed sequence does the fade, the motion,
 * the burst and the sound.
 */
#include "ui/popups/ui_rate.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {
void FadeIn(eng::UiImage& star, float alpha) { eng::FadeTo(star, alpha, 0.1f).SetUnscaled(); }
}  // namespace

void UIRate::SetUp(int rate, UIRateType type) {
  if (EffectSounds.empty()) EffectSounds.assign(3, std::string{});
  const int n = static_cast<int>(fillAvatars.size());
  for (int i = 0; i < std::min(rate, n); ++i) {
    eng::UiImage& star = *fillAvatars[static_cast<std::size_t>(i)];
    if (type == UIRateType::Enable) {
      star.GetNode().SetActive(true);
      FadeIn(star, 1.0f);
      if (hasEffect) {
        const auto k = static_cast<std::size_t>(i);
        // With effectDelay 0.3 the first three delays are 0.5, 0.8 and 1.1 seconds. Either list
        // may be shorter than the row, which leaves out that star's burst or sound.
        ShowEffect(star, effectDelay * static_cast<float>(i) + 0.5f,
                   k < effectParticles.size() ? effectParticles[k] : nullptr,
                   k < EffectSounds.size() ? EffectSounds[k] : std::string{});
      }
    } else {
      star.SetTexture(fillSprite);
      FadeIn(star, 1.0f);
    }
  }
  // A full row ends here, so below this point index `first` is a real star.
  if (rate >= n) {
    // A star that is about to pop brings itself in; fading it in here would show it early.
    for (eng::UiImage* star : fillAvatars) {
      star->GetNode().SetActive(true);
      if (!(hasEffect && type == UIRateType::Enable)) FadeIn(*star, 1.0f);
    }
    return;
  }
  const int first = std::max(rate, 0);
  const std::string& empty = emptySprite.empty() ? fillSprite : emptySprite;
  for (int i = first; i < n; ++i) {
    eng::UiImage& star = *fillAvatars[static_cast<std::size_t>(i)];
    if (type == UIRateType::Enable)
      star.GetNode().SetActive(false);
    else
      star.SetTexture(empty);
    FadeIn(star, emptyAlpha);
    if (i == first && hasEffectOut && OnEffectOut) OnEffectOut(star.GetNode().Position());
  }
}

void UIRate::ShowEffect(eng::UiImage& avatar, float delay, eng::ParticleBurst* effectParticle,
                        std::string sound) {
  // The pop brings the star in itself: a plain fade-in still running would show it early.
  eng::Tweens().KillTweensOf(avatar);
  avatar.SetColor(eng::Color::White().WithAlpha(0.0f));
  eng::Node& node = avatar.GetNode();
  eng::RectTransform& rect = avatar.Rect();
  eng::Sequence pop = eng::Tweens().AddSequence();
  pop.SetTarget(node);
  pop.AppendInterval(delay + 0.1f);
  pop.Append(eng::FadeTo(avatar, 1.0f, 0.1f));
  pop.Join(eng::LocalMoveYTo(node, 50.0f, 0.2f).SetRelative());
  pop.Join(eng::SizeTo(rect, {100.0f, 100.0f}, 0.2f).SetRelative());
  // The size steps add up to zero (100 + 5 - 105), as do the moves (50 - 50), so the star ends at
  // the size and height it began with.
  pop.Insert(delay + 0.3f, eng::SizeTo(rect, {5.0f, 5.0f}, 0.05f).SetRelative());
  pop.InsertCallback(delay + 0.3f, [effectParticle, sound = std::move(sound)] {
    if (effectParticle) {
      // The sequence gets here at delay + 0.3; the burst waits another 0.3, until the last size
      // step ends at delay + 0.6 (0.35 + 0.25).
      effectParticle->Settings().startDelay = 0.3f;
      effectParticle->Play();
    }
    if (!sound.empty()) SoundController::Instance().PlaySingle(sound);
  });
  pop.Insert(delay + 0.3f, eng::LocalMoveYTo(node, -50.0f, 0.2f).SetRelative().SetEase(eng::Ease::InQuad));
  pop.Insert(delay + 0.35f,
             eng::SizeTo(rect, {-105.0f, -105.0f}, 0.25f).SetRelative().SetEase(eng::Ease::OutBack));
}
