/*
 * Builds a leaderboard row once and refills it for each friend. BuildFbFriend creates the widgets
 * and stores them in the row's pointers; SetUp writes to whichever of these are set, replacing
 * what the previous use left.
 */
#include "ui/social/fb_friend.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/popups/popup_parts.hpp"

void FbFriend::SetUp(const FbUserData& userData, const std::string& sprtFrame, const std::string& sprtPos,
                     int pos) {
  // A pooled row keeps its last friend's picture unless it is reset here.
  if (avatar) avatar->SetTexture(userData.TexAvatar.value_or(kDefaultAvatar));
  if (frame) frame->SetTexture(sprtFrame);
  if (position) position->SetTexture(sprtPos);
  // Pads one digit to two: 7 shows as "07" and 10 as "10"; a negative rank is written as it is.
  if (txtPosition)
    txtPosition->SetText(pos < 10 && pos >= 0 ? "0" + std::to_string(pos) : std::to_string(pos));
  if (txtName) txtName->SetText(userData.Name);
  if (txtScore) txtScore->SetText(FormatFriendScore(userData.Score));
}

void BuildFbFriend(eng::Node& root) {
  root.AddComponent<eng::RectTransform>()->SetSize({560.0f, 96.0f});
  auto* row = root.AddComponent<FbFriend>();
  // The frame sits on the root itself, so the badge, picture and labels are its children.
  row->frame = root.AddComponent<eng::UiImage>();
  row->frame->SetType(eng::ImageType::Sliced);
  eng::Node* badge = ui::AddRect(root, "Position", {0.0f, 0.5f}, {52.0f, 0.0f}, {72.0f, 72.0f});
  row->position = badge->AddComponent<eng::UiImage>();
  row->txtPosition = ui::AddLabel(*badge, "Rank", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 48.0f}, 34.0f);
  eng::Node* picture = ui::AddRect(root, "Avatar", {0.0f, 0.5f}, {136.0f, 0.0f}, {72.0f, 72.0f});
  row->avatar = picture->AddComponent<eng::UiImage>();
  row->txtName = ui::AddLabel(root, "Name", {0.0f, 0.5f}, {290.0f, 0.0f}, {200.0f, 48.0f}, 32.0f);
  // Names of up to 40 bytes have to fit into 200 units, so long ones are drawn smaller.
  row->txtName->SetShrinkToFit(true);
  row->txtScore = ui::AddLabel(root, "Score", {1.0f, 0.5f}, {-90.0f, 0.0f}, {160.0f, 48.0f}, 32.0f);
  row->txtScore->SetShrinkToFit(true);
}
