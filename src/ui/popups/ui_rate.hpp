#pragma once
// A row of stars showing a rating. Enable mode shows the earned stars and hides the rest; replace
// mode shows every star, earned ones with the filled picture and the others with the empty one at
// `emptyAlpha`. With `hasEffect`, each earned star pops in turn (it rises, grows, bursts its
// particles and plays its sound, then settles back).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class ParticleBurst;
class UiImage;
}  // namespace eng

enum class UIRateType { Enable = 0, Replace = 1 };

class UIRate : public eng::Component {
 public:
  std::vector<eng::UiImage*> fillAvatars;
  std::string emptySprite;
  std::string fillSprite;
  float emptyAlpha = 1.0f;
  bool hasEffect = false;
  bool hasEffectOut = false;
  std::vector<eng::ParticleBurst*> effectParticles;  // one per star, may be shorter
  float effectDelay = 0.3f;
  std::vector<std::string> EffectSounds;  // one per star, may be empty
  // Told where the first unearned star is (world position), when `hasEffectOut`.
  std::function<void(eng::Vec2)> OnEffectOut;

  void SetUp(int rate, UIRateType type);
  void ShowEffect(eng::UiImage& avatar, float delay, eng::ParticleBurst* effectParticle, std::string sound);
};
