#pragma once
// The question before a rewarded advert: a picture of what the advert gives and two answers,
// watch (yes) and no thanks (no). Whoever asks says which picture and what each answer does.
#include <functional>
#include <string>
#include <vector>

#include "ui/popups/simple_popup.hpp"

namespace eng {
class UiImage;
}

class AdsQuestPopup : public SimplePopup {
 public:
  // The rewards it can show, by index: the special balls an advert can give.
  std::vector<std::string> sprites{"ball/Bomb",    "ball/Bomb3",    "ball/Dynamite",   "ball/Hammer",
                                   "ball/Rainbow", "ball/Shuriken", "ball/LightBullet"};
  eng::UiImage* picture = nullptr;  // the picture slot
  std::function<void()> okAct;
  std::function<void()> cancelAct;

  // Builds the question's look under `parent` (hidden and inactive; activate it to wire it).
  static AdsQuestPopup* Build(eng::Node& parent);

  // Shows picture `index` (none for an index outside the list) and keeps the two answers.
  void SetIndex(int index, std::function<void()> okAction, std::function<void()> cancel);
  void OnOK();
  void OnCancel();
  // Closing the question (the back key) is a no.
  void OnCloseButton() override;

 protected:
  void Awake() override;
};
