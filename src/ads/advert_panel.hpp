#pragma once
// The advert on screen, as the local advert network shows it: a full-screen panel above every
// scene with a short animated card (our own little promotion), a bar and a count-down to the
// close button, and the close button itself, which closes the advert. The cover takes every
// touch while the advert is up, so nothing below can be played through it.
//
// The panel follows the network: it opens when an advert starts showing and hides when it has
// closed, whoever closed it. It also draws the advert manager's banner while that is shown. Its motion is
// worked out from the advert's time on screen, so it moves while play is paused and the same time always
// draws the same frame.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Button;
class Engine;
class Label;
class LocalAdNetwork;
class Node;
class UiImage;
}  // namespace eng

class AdvertPanel : public eng::Component {
 public:
  static constexpr int kSortOrder = 900;  // above every scene's interface, below the save notice
  static constexpr float kOpenSeconds = 0.3f;

  // The panel's parts, built by AddAdvertPanel.
  eng::Node* card = nullptr;
  eng::Node* hamster = nullptr;
  eng::Node* orbit = nullptr;  // the bubbles that circle the hamster
  eng::Label* countDown = nullptr;
  eng::UiImage* progress = nullptr;
  eng::Button* closeButton = nullptr;
  eng::Node* banner = nullptr;  // the banner unit's strip along the bottom, while it is shown

  bool IsOpen() const;
  // The close button's action: closes the advert once its button is offered.
  void OnClose();

 protected:
  void Update(float deltaTime) override;

 private:
  eng::LocalAdNetwork* Network() const;
  void Animate(float seconds, float closeButtonSeconds);
};

// A persistent panel over every scene of `engine`.
AdvertPanel& AddAdvertPanel(eng::Engine& engine);
