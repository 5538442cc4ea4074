#include "ui/widgets/ball_scroll_ui.hpp"

#include "engine/core/node.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/widgets/ball_move_animation.hpp"

void BallScrollUI::Start() {
  if (!scrollRect) return;
  // The scroll view may outlive this component: it calls back only while it is alive.
  eng::Handle<BallScrollUI> self(this);
  scrollRect->AddDragListener([self](bool began) {
    BallScrollUI* ui = self.Get();
    if (!ui) return;
    if (began)
      ui->OnBeginDrag();
    else
      ui->OnEndDrag();
  });
}

void BallScrollUI::OnBeginDrag() {
  if (const eng::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr)
    startDragPos = content->AnchoredPosition();
}

void BallScrollUI::OnEndDrag() {
  if (!scrollRect) return;
  scrollRect->StopMovement();
  const eng::RectTransform* content = scrollRect->Content();
  if (!content || content->AnchoredPosition() == startDragPos || !ballAnim) return;
  m_flick.Stop();
  m_flick = eng::StartRoutine(*this, Flick());
}

eng::Routine BallScrollUI::Flick() {
  ballAnim->speed = kFlickSpeed;
  co_await eng::Wait(kFlickSeconds);
  ballAnim->speed = kRestSpeed;
}

namespace {
// Twelve balls a hundred units apart go round a loop of 1200 that is hidden at both ends of a
// 720-wide screen, so none is seen jumping back.
constexpr int kStripBalls = 12;
constexpr float kBallSpacing = 100.0f;
constexpr float kBallSize = 80.0f;
constexpr float kStripHeight = 110.0f;
constexpr float kLoopStart = -400.0f;
}  // namespace

BallScrollUI* BuildBallStrip(eng::Node& parent, float y, const std::vector<std::string>& pictures) {
  eng::Node* view = parent.CreateChild("BallStrip");
  auto* viewRect = view->AddComponent<eng::RectTransform>();
  viewRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  viewRect->SetSizeDelta({0.0f, kStripHeight});
  viewRect->SetAnchoredPosition({0.0f, y});
  // The strip catches the finger across its whole band.
  view->AddComponent<eng::UiImage>()->SetColor(eng::Color::Clear());
  view->AddComponent<eng::RectMask>();
  auto* scroll = view->AddComponent<eng::ScrollView>();
  scroll->SetAxes(true, false);
  scroll->SetMovement(eng::ScrollMovement::Elastic);

  eng::Node* content = view->CreateChild("Balls");
  auto* contentRect = content->AddComponent<eng::RectTransform>();
  contentRect->Stretch();
  scroll->SetContent(contentRect);
  auto* slide = content->AddComponent<BallMoveAnimation>();
  slide->speed = BallScrollUI::kRestSpeed;
  slide->posStart = kLoopStart;
  slide->posEnd = kLoopStart + kBallSpacing * kStripBalls;
  const auto picture = [&pictures](int i) {
    return pictures.empty() ? std::string{} : pictures[static_cast<std::size_t>(i) % pictures.size()];
  };
  for (int i = 0; i < kStripBalls; ++i) {
    eng::Node* ball = content->CreateChild("Ball");
    auto* rect = ball->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({kBallSize, kBallSize});
    rect->SetAnchoredPosition({kLoopStart + kBallSpacing * static_cast<float>(i), 0.0f});
    auto* image = ball->AddComponent<eng::UiImage>();
    image->SetTexture(picture(i));
    image->SetRaycastTarget(false);
    slide->lsObj.push_back(ball);
    slide->lsImg.push_back(image);
  }
  // The spare picture a ball puts on when it comes round again: never shown itself.
  eng::Node* spare = content->CreateChild("Spare");
  auto* spareImage = spare->AddComponent<eng::UiImage>();
  spareImage->SetTexture(picture(kStripBalls));
  spare->SetActive(false);
  slide->lsImg.push_back(spareImage);

  auto* flick = view->AddComponent<BallScrollUI>();
  flick->scrollRect = scroll;
  flick->ballAnim = slide;
  return flick;
}
