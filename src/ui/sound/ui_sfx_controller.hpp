/*
 * Gives each interface sound a compile-time name, so that a misspelt constant fails to build where
 * a misspelt string would go unnoticed until playback. Callers pass a single name to
 * SoundController::PlaySingle, or a list to PlayRandom, which picks one entry and plays it the
 * same way. There is no state here, and the constants can be used without creating an object.
 */
#pragma once
// The clip names the screens, popups and buttons play. Lists hold variants the caller picks from
// (the star sounds go one per star, in order).
#include <string_view>

#include "ui/sound/clip_list.hpp"

// Each value repeats its constant's name. The audio service receives the text, not the identifier,
// so renaming a constant alone leaves the requested clip unchanged, while editing the text asks
// for another clip.
struct UISfxController {
  static constexpr std::string_view SfxSettingOn = "SfxSettingOn";
  static constexpr std::string_view SfxHomeButton = "SfxHomeButton";
  // SoundController plays this and the next clip itself when a toggle asks for confirmation, so a
  // caller that plays them too would double the sound.
  static constexpr std::string_view SfxSettingSound = "SfxSettingSound";
  static constexpr std::string_view SfxSettingMusic = "SfxSettingMusic";
  static constexpr std::string_view SfxComboButton = "SfxComboButton";
  static constexpr std::string_view SfxPowerupChosen = "SfxPowerupChosen";
  static constexpr std::string_view SfxVictory = "SfxVictory";
  static constexpr std::string_view SfxReplayButton = "SfxReplayButton";
  static constexpr std::string_view SfxShareButton = "SfxShareButton";
  static constexpr std::string_view SfxNextButton = "SfxNextButton";
  static constexpr std::string_view SfxFailed = "SfxFailed";
  static constexpr std::string_view SfxComboPack = "SfxComboPack";
  static constexpr std::string_view SfxBackButton = "SfxBackButton";
  // Popup is spelt two ways in this struct: "SfxPopupClose" here, but "SfxPopUpShow" and
  // "SfxPopUpHide" at the end. The spelling is part of the clip name, so keep each as it is.
  static constexpr std::string_view SfxPopupClose = "SfxPopupClose";
  static constexpr std::string_view SfxPopupYes = "SfxPopupYes";
  static constexpr std::string_view SfxPopupNo = "SfxPopupNo";
  static constexpr std::string_view SfxShopButton = "SfxShopButton";
  static constexpr std::string_view SfxLifeButton = "SfxLifeButton";
  static constexpr std::string_view SfxCoinButton = "SfxCoinButton";
  static constexpr std::string_view SfxLevelSelectButton = "SfxLevelSelectButton";
  static constexpr std::string_view SfxShopCharacterTransition = "SfxShopCharacterTransition";
  static constexpr std::string_view SfxBuyButton = "SfxBuyButton";
  static constexpr std::string_view SfxBuySuccess = "SfxBuySuccess";
  static constexpr std::string_view SfxBuyNotEnoughCoin = "SfxBuyNotEnoughCoin";
  static constexpr std::string_view SfxBuyNotEnoughCoinOK = "SfxBuyNotEnoughCoinOK";
  static constexpr std::string_view SfxQuitGamePopup = "SfxQuitGamePopup";
  static constexpr std::string_view SfxSaveMe = "SfxSaveMe";
  static constexpr std::string_view SfxScreenSwitchingIn = "SfxScreenSwitchingIn";
  static constexpr std::string_view SfxScreenSwitchingOut = "SfxScreenSwitchingOut";
  static constexpr std::string_view SfxComboFill = "SfxComboFill";
  // PlayRandom would lose the order of the stars, as it draws an entry at random.
  static constexpr ClipList SfxRatingStars{"SfxRatingStars", 3};
  static constexpr ClipList SfxVoiceVictory{"SfxVoiceVictory", 2};
  static constexpr ClipList SfxVoiceFailed{"SfxVoiceFailed", 2};
  static constexpr ClipList SfxVoiceCharacters{"SfxVoiceCharacters", 3};
  static constexpr std::string_view SfxWarning = "SfxWarning";
  static constexpr std::string_view SfxIAPComplete = "SfxIAPComplete";
  static constexpr std::string_view SfxBoostReceived = "SfxBoostReceived";
  static constexpr std::string_view SfxHomeSocial = "SfxHomeSocial";
  static constexpr std::string_view SfxHomeFacebook = "SfxHomeFacebook";
  static constexpr std::string_view SfxHomeGoogle = "SfxHomeGoogle";
  static constexpr std::string_view SfxHomeLike = "SfxHomeLike";
  static constexpr std::string_view SfxPopUpShow = "SfxPopUpShow";
  static constexpr std::string_view SfxPopUpHide = "SfxPopUpHide";
};
