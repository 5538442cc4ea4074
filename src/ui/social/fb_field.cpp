/*
 * Shows a ranked list of friends on a panel that slides and fades. BuildFbField makes the widgets
 * and the row pool, Start records the resting height, then lowers and hides the panel, and ShowUp
 * and Hide move it between the two heights. Both measure from the recorded height, so Start has to
 * run before them. A new showing returns the old rows to the pool and spawns its own.
 */
#include "ui/social/fb_field.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fade_group.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/social/fb_friend.hpp"

void FbField::Start() {
  if (!content) return;
  eng::Node& panel = content->GetNode();
  originalY = panel.LocalPosition().y;
  panel.SetLocalPosition({panel.LocalPosition().x, originalY - kSlide});
  panel.SetActive(false);
}

void FbField::ShowUp(const std::vector<FbUserData>& friendData) {
  if (!content || !gridFriends) return;
  eng::Node& panel = content->GetNode();
  panel.SetActive(true);
  for (FbFriend* row : listFriends)
    if (row) eng::Pools().Recycle(row->GetNode());
  listFriends.clear();
  for (std::size_t i = 0; i < friendData.size(); ++i) {
    // Places 0, 1 and 2 have looks of their own; from 3 on the rows share the last one.
    const std::size_t look = std::min<std::size_t>(i, 3);
    // Rows are 96 high and 104 apart, so the third sits at y -208, with gaps of 8 between them.
    eng::Node* node =
        eng::Pools().Spawn(FbFriend::kPoolName, gridFriends, {0.0f, -kRowStep * static_cast<float>(i)});
    FbFriend* row = node ? node->GetComponent<FbFriend>() : nullptr;
    if (!row) continue;
    // The rank is the place in the given list, which is taken in the order it comes.
    row->SetUp(friendData[i], spriteFrames[look], spritePositions[look], static_cast<int>(i) + 1);
    listFriends.push_back(row);
  }
  if (placeholder) placeholder->GetNode().SetActive(friendData.empty());
  eng::Tweens().KillTweensOf(panel);
  // A Hide still running would switch the panel off at the end of its fade, after this call has
  // shown it.
  eng::Tweens().KillTweensOf(*content);
  eng::LocalMoveYTo(panel, originalY, 0.3f).SetEase(eng::Ease::OutBack);
  eng::FadeTo(*content, 1.0f, 0.1f);
}

void FbField::Hide() {
  if (!content) return;
  eng::Node& panel = content->GetNode();
  eng::Tweens().KillTweensOf(panel);
  eng::Tweens().KillTweensOf(*content);
  eng::LocalMoveYTo(panel, originalY - kSlide, 0.3f).SetEase(eng::Ease::InBack);
  // The fade waits 0.2 and takes 0.1, so it ends together with the 0.3 slide, and only then is the
  // panel switched off.
  eng::FadeTo(*content, 0.0f, 0.1f).SetDelay(0.2f).OnComplete([&panel] { panel.SetActive(false); });
}

FbField* BuildFbField(eng::Node& parent) {
  // The pool is looked up by name, so a second panel shares the one made for the first.
  if (!eng::Pools().HasPool(FbFriend::kPoolName))
    eng::Pools().CreatePool(FbFriend::kPoolName, 5, BuildFbFriend);
  eng::Node* root = parent.CreateChild("FbField");
  root->AddComponent<eng::RectTransform>()->Stretch();
  auto* field = root->AddComponent<FbField>();
  eng::Node* panel = ui::AddRect(*root, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 820.0f});
  field->content = panel->AddComponent<eng::FadeGroup>();
  ui::AddBackdrop(*panel, "Panel", "ui/panel");
  ui::AddLabel(*panel, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {560.0f, 64.0f}, 48.0f, ui::kPanelText)
      ->SetText("Friends");
  field->gridFriends = ui::AddRect(*panel, "Friends", {0.5f, 1.0f}, {0.0f, -150.0f}, {560.0f, 96.0f});
  field->placeholder = ui::AddLabel(*panel, "Placeholder", {0.5f, 0.5f}, {0.0f, 40.0f}, {540.0f, 300.0f},
                                    36.0f, ui::kPanelText);
  field->placeholder->SetText("No friends here yet.\nTheir best scores will show\nhere, ranked.");
  field->placeholder->SetLineSpacing(1.1f);
  eng::Button* login = ui::AddButton(*panel, "Login", "Connect", {0.0f, -340.0f}, {300.0f, 96.0f},
                                     ui::kBlueButton, [field] { field->OnFbLogin(); });
  field->btnFbLogin = &login->GetNode();
  field->spriteFrames = {"ui/button/orange", "ui/button/gray", "ui/button/red", "ui/button/blue"};
  field->spritePositions = {"ui/rank/1", "ui/rank/2", "ui/rank/3", "ui/rank/other"};
  return field;
}
