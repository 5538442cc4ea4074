/*
 * Builds a yes / no popup without a ribbon, its body text larger than the default.
 */
#include "ui/popups/replay_popup.hpp"

#include "ui/popups/popup_parts.hpp"

ReplayPopup* ReplayPopup::Build(eng::Node& parent) {
  ui::PopupLook look;
  look.size = {560.0f, 400.0f};
  look.bodyFontSize = 56.0f;
  return ui::BuildPopup<ReplayPopup>(parent, "Confirm", look);
}
