/*
 * Shows game events on the board: freed creatures flying to the counter, blades, lightning,
 * blasts, blooms and recolouring. Present sends each event to its handler, which sets up nodes at
 * once and, where the effect goes on, starts a coroutine. Effects that hold the board call Hold
 * before starting the coroutine, and the coroutine calls Release on each way out, so that
 * m_running and the board's _counter stay balanced. Nodes needed after a wait are kept as handles
 * and looked up again, because they may be gone by then.
 */
#include "game/active_bubbles_presenter.hpp"

#include <algorithm>
#include <cmath>

#include "board/bubble_matrix_controller_helper.hpp"
#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_color_helper.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_session.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/game_effects.hpp"
#include "game/game_ui.hpp"
#include "rules/kinds/active_board.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/game_sound_presenter.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {
using T = ActiveTiming;

// The creature flies as a body would, one world unit being the screen's width: it speeds toward
// the counter at 5 units/s² and keeps between 0.2 and 0.6 units/s. Should it circle the icon for
// long, it heads straight in, so a level never waits on it.
constexpr float kWorldUnit = 720.0f;
// In canvas units this is 3600 units/s², with speeds from 144 to 432 units/s and arrival within 18
// units.
constexpr float kCreatureAcceleration = 5.0f * kWorldUnit;
constexpr float kCreatureMinSpeed = 0.2f * kWorldUnit;
constexpr float kCreatureMaxSpeed = 0.6f * kWorldUnit;
constexpr float kCreatureArrival = 0.025f * kWorldUnit;
constexpr float kCreatureMaxFlight = 4.0f;
constexpr float kCreatureSize = 76.0f;

BubbleController* Board() { return BubbleController::Instance(); }

void Play(SoundCue cue) {
  SoundController::Instance().PlaySingle(GameSoundPresenter::ClipFor(cue, eng::Random::Shared()));
}

float Length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
eng::Vec2 Normalised(eng::Vec2 v) {
  const float length = Length(v);
  return length > 0.0f ? v * (1.0f / length) : eng::Vec2{};
}

// Merges the lambdas into one visitor, so std::visit picks by event type. The generic lambda
// catches the types with no handler of their own, since an equally good non-template match is
// preferred.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

eng::Vec2 CellPoint(Cell cell) {
  const BubbleController* board = Board();
  return BubbleMatrixControllerHelper::PositionForCell(cell, board->Geometry()).XY();
}
}  // namespace

void ActiveBubblesPresenter::Listen(EventStream& stream) {
  m_subscription = stream.Subscribe([this](const GameEvent& event) { Present(event); });
}

void ActiveBubblesPresenter::Present(const GameEvent& event) {
  // The handlers use Board() without testing it, so this check has to come first.
  if (!Board() || !Board()->HasMatrix()) return;
  std::visit(Overloaded{
                 [this](const events::TargetFreed& e) { TargetFreed(e); },
                 [this](const events::BladeFlight& e) { Blade(e); },
                 [this](const events::LightningRow& e) { Lightning(e); },
                 [this](const events::Blast& e) { Blast(e); },
                 [this](const events::ShotsAdded& e) { ShotsAdded(e); },
                 [this](const events::FlowerBloom& e) { Bloom(e); },
                 [this](const events::WarpRecolored& e) { Warp(e); },
                 [](const auto&) {},
             },
             event);
}

// Counts a running effect here and on the board. Call it before StartRoutine, so the count is
// already up whenever the routine reaches its Release.
void ActiveBubblesPresenter::Hold() {
  ++m_running;
  if (BubbleController* board = Board()) ++board->_counter;
}

void ActiveBubblesPresenter::Release() {
  // Both counters stop at zero, so a surplus Release can't drive them negative.
  m_running = std::max(0, m_running - 1);
  if (BubbleController* board = Board()) board->_counter = std::max(0, board->_counter - 1);
}

// Places a picture on the board's spawn field, fades it out and destroys it when the fade
// completes. Returns null without a spawn field, so callers that animate the node must test the
// result.
eng::Node* ActiveBubblesPresenter::Flash(const char* picture, BoardPoint at, eng::Vec2 size, float seconds) {
  BubbleController* board = Board();
  if (!board->spawnField) return nullptr;
  eng::Node* node = board->spawnField->CreateChild(picture);
  node->SetLocalPosition({at.x, at.y});
  auto* sprite = node->AddComponent<eng::SpriteRenderer>();
  sprite->SetTexture(picture);
  sprite->SetSize(size);
  sprite->SetSortingLayer(kSortingLayer);
  eng::FadeTo(*sprite, 0.0f, seconds).OnComplete([handle = node->GetHandle()] {
    if (eng::Node* n = handle.Get()) n->Destroy();
  });
  return node;
}

// --- the target

void ActiveBubblesPresenter::TargetFreed(const events::TargetFreed& e) {
  BubbleController* board = Board();
  BaseBubble* target = board->BubbleAt(e.cell);
  eng::Vec2 from = board->WorldPoint(e.at);
  eng::Handle<eng::Node> node;
  if (target && target->GetDataType() == BubbleType::Target) {
    // It leaves the board at once (what it held falls as the rules say), and shows its pulse.
    from = target->WorldPosition2D();
    node = target->GetNode().GetHandle();
    board->DestroyBubble(target, false, false, true, 0.0f, 1.0f, nullptr);
    if (eng::Node* avatar = target->AvatarNode()) {
      // Four quarter-length loops fill T::kPulse exactly, and an even number of yoyo loops ends at
      // the original scale. CoTarget waits the same time before recycling the bubble.
      eng::ScaleTo(*avatar, avatar->LocalScale() * 1.2f, T::kPulse / 4.0f).SetLoops(4, eng::LoopType::Yoyo);
    }
  }
  Hold();
  eng::StartRoutine(*this, CoTarget(node, from, e.total - e.left, e.total));
}

eng::Routine ActiveBubblesPresenter::CoTarget(eng::Handle<eng::Node> bubble, eng::Vec2 from, int freed,
                                              int total) {
  co_await eng::Wait(T::kPulse);
  if (eng::Node* node = bubble.Get()) {
    if (auto* b = node->GetComponent<BaseBubble>()) b->RecycleSelf();
  }
  GameUI* ui = GameUI::Instance();
  // Without a layer to fly in there is nothing to show, but the hold taken in TargetFreed still
  // has to be given back.
  if (!ui || !ui->effects) {
    Release();
    co_return;
  }
  eng::UiImage* picture = ui::AddPicture(*ui->effects, "Creature", kCreature, {0.5f, 0.5f},
                                         ui->CanvasPoint(from), {kCreatureSize, kCreatureSize});
  eng::Handle<eng::Node> creature = picture->GetNode().GetHandle();
  // It waits a moment, then steers for the counter.
  co_await eng::Wait(0.1f * static_cast<float>(eng::Random::Shared().Range(1, 5)));
  eng::Vec2 velocity;
  float flown = 0.0f;
  // The node and the icon's place are read again each frame. If the node vanishes the loop just
  // ends, and the code below still counts the target and releases the hold.
  while (eng::Node* node = creature.Get()) {
    auto* rect = node->GetComponent<eng::RectTransform>();
    const eng::Vec2 here = rect->AnchoredPosition();
    const eng::Vec2 dir = ui->TargetIconPoint() - here;
    if (Length(dir) <= kCreatureArrival) break;
    const float dt = eng::Engine::Current().DeltaTime();
    flown += dt;
    velocity = velocity + Normalised(dir) * (dt * kCreatureAcceleration);
    // At 60 frames a second a push adds 3600 / 60 = 60 units/s, so from rest the first frame is
    // raised to 144 and moves 2.4 units. Adding to the old velocity instead of replacing it lets
    // the path curve.
    velocity = Normalised(velocity) * std::clamp(Length(velocity), kCreatureMinSpeed, kCreatureMaxSpeed);
    if (flown > kCreatureMaxFlight) velocity = Normalised(dir) * kCreatureMaxSpeed;
    node->SetLocalScale({dir.x > 0.0f ? -1.0f : 1.0f, 1.0f});
    const eng::Vec2 step = velocity * dt;
    // A step at least as long as the remaining distance lands on the icon: at 432 units/s a frame
    // of 0.05 s covers 21.6 units, which would pass an icon 20 units away.
    rect->SetAnchoredPosition(Length(step) >= Length(dir) ? here + dir : here + step);
    co_await eng::NextFrame();
  }
  // On arrival it shrinks away, and the counter counts it.
  if (eng::Node* node = creature.Get()) {
    eng::ScaleTo(*node, 0.0f, 0.25f);
    co_await eng::Wait(0.25f);
    if (eng::Node* gone = creature.Get()) gone->Destroy();
  }
  // The game counts it now (its counter shows it); without a game the counter is told at once.
  if (GameSession* session = GameSession::Instance())
    session->UpdateTargetBall(-1);
  else
    ui->UpdateTotalTargetCount(freed, total);
  ui->PulseTargetIcon();
  Play(SoundCue::TargetBall);
  Release();
}

// --- fire

void ActiveBubblesPresenter::Blade(const events::BladeFlight& e) {
  BubbleController* board = Board();
  // Hides the picture, so the fire isn't seen beside its blade; the bubble itself is not removed
  // here.
  if (BaseBubble* fire = board->BubbleAt(e.cell); fire && fire->Avatar) fire->Avatar->SetAlpha(0.0f);
  if (!board->spawnField) return;
  eng::Node* blade = board->spawnField->CreateChild("Blade");
  blade->SetLocalPosition({e.at.x, e.at.y});
  auto* sprite = blade->AddComponent<eng::SpriteRenderer>();
  sprite->SetTexture(kBlade);
  sprite->SetSize({board->cellSize * 1.2f, board->cellSize * 1.2f});
  sprite->SetSortingLayer(kSortingLayer);
  // It spins at 1600 degrees a second for as long as it flies.
  eng::LocalRotateTo(*blade, -360.0f, 360.0f / 1600.0f).SetEase(eng::Ease::Linear).SetLoops(-1);
  Hold();
  eng::StartRoutine(*this, CoBlade(blade->GetHandle(), e.at, e.cell, e.steps));
}

eng::Routine ActiveBubblesPresenter::CoBlade(eng::Handle<eng::Node> blade, BoardPoint /*from*/, Cell cell,
                                             int steps) {
  // Steps count from 1 because the blade starts at the fire's place: from row 5 with 3 steps it
  // visits rows 4, 3 and 2.
  for (int step = 1; step <= steps; ++step) {
    eng::Node* node = blade.Get();
    if (!node) break;
    // The move is linear and lasts as long as the wait below, so the steps join into one even
    // flight.
    eng::LocalMoveTo(*node, CellPoint({cell.row - step, cell.column}), T::kBladeStep)
        .SetEase(eng::Ease::Linear);
    Play(SoundCue::Shuriken);
    co_await eng::Wait(T::kBladeStep);
  }
  if (eng::Node* node = blade.Get()) node->Destroy();
  Release();
}

// --- lightning

void ActiveBubblesPresenter::Lightning(const events::LightningRow& e) {
  // The bubble may be missing; the beam is still shown. The shake lasts as long as CoLightning
  // waits, so the beam strikes when it ends.
  if (BaseBubble* bubble = Board()->BubbleAt(e.cell)) {
    if (eng::Node* avatar = bubble->AvatarNode())
      eng::ShakeScale(*avatar, T::kLightningShake, 0.15f, 10, 90.0f);
  }
  Hold();
  eng::StartRoutine(*this, CoLightning(e.at, T::kLightningShake));
}

eng::Routine ActiveBubblesPresenter::CoLightning(BoardPoint at, float strikeAfter) {
  co_await eng::Wait(strikeAfter);
  BubbleController* board = Board();
  // The pooled beam spans the board from wall to wall along the row, its bolt running; it puts
  // itself back when it is done.
  if (board->spawnField) eng::Pools().Spawn(kLightningRowPool, board->spawnField, {0.0f, at.y});
  Flash(kSparkle, at, {board->cellSize * 2.0f, board->cellSize * 2.0f}, 0.3f);
  Play(SoundCue::LightningBall);
  Release();
}

// --- bombs

void ActiveBubblesPresenter::Blast(const events::Blast& e) {
  BubbleController* board = Board();
  // The cells it will take light up as hexagons, fading as the bomb shakes.
  const int columns = board->Geometry().Columns;
  // The neighbour list can name places outside the board. The last column depends on the row, so
  // the limit is asked for each cell.
  for (const NullConnectBall& cell : board->Matrix().GetAllNullNeighborsSelective(e.cell, e.range)) {
    // Only cells of the board: a blast by the wall marks nothing beyond it.
    if (cell.row < 0 || cell.col < 0 ||
        cell.col > BubbleMatrixControllerHelper::LastColumn(cell.row, columns))
      continue;
    const eng::Vec2 p = CellPoint({cell.row, cell.col});
    Flash(kHexMark, {p.x, p.y}, {board->cellSize, board->cellSize}, 0.5f);
  }
  if (BaseBubble* bomb = board->BubbleAt(e.cell)) {
    if (eng::Node* avatar = bomb->AvatarNode()) eng::ShakeScale(*avatar, T::kBombShake, 0.1f, 10, 90.0f);
  }
  Hold();
  eng::StartRoutine(*this, CoBlast(e.at, e.range, T::kBombShake));
}

eng::Routine ActiveBubblesPresenter::CoBlast(BoardPoint at, int range, float blowAfter) {
  co_await eng::Wait(blowAfter);
  BubbleController* board = Board();
  // The ring spans the bomb's cell plus the range on both sides: 3 cells for range 1, 5 for range
  // 2.
  const float size = board->cellSize * (1.0f + 2.0f * static_cast<float>(range));
  if (eng::Node* ring = Flash(kShockwave, at, {size, size}, 0.35f)) {
    // Growth and fade both take 0.35 s, so the ring reaches full size just as it disappears.
    ring->SetLocalScale(0.3f);
    eng::ScaleTo(*ring, 1.0f, 0.35f);
  }
  Play(range == 1 ? SoundCue::Explosion1 : SoundCue::Explosion2);
  Release();
}

// --- plus-three, flower, warp

void ActiveBubblesPresenter::ShotsAdded(const events::ShotsAdded& e) {
  // No coroutine starts here, so no hold is taken; the counter gets the new count at once.
  BubbleController* board = Board();
  Flash(kSparkle, e.at, {board->cellSize * 2.0f, board->cellSize * 2.0f}, 0.4f);
  if (GameUI* ui = GameUI::Instance()) {
    ui->UpdateTotalBallCount(e.shotsLeft);
    ui->ScaleEffectTotalBall();
  }
  Play(SoundCue::Rainbow);
}

void ActiveBubblesPresenter::Bloom(const events::FlowerBloom& e) {
  BubbleController* board = Board();
  if (eng::Node* flower = Flash(kFlower, e.at, {board->cellSize, board->cellSize}, 0.6f))
    eng::ScaleTo(*flower, 3.0f, 0.6f);
  Play(SoundCue::RainbowFlower);
}

void ActiveBubblesPresenter::Warp(const events::WarpRecolored& e) {
  BaseBubble* warp = Board()->BubbleAt(e.cell);
  if (!warp || !warp->AvatarNode()) return;
  // On the board it is a colour bubble of that colour, wearing the warp's picture.
  warp->SetType(BubbleType::Color);
  // The qualified name calls BoardBubble's version directly, past any override. Type and colour
  // change now, while CoWarp changes the picture later.
  warp->BoardBubble::SetColor(e.color);
  eng::StartRoutine(*this, CoWarp(warp->AvatarNode()->GetHandle(), e.color));
}

eng::Routine ActiveBubblesPresenter::CoWarp(eng::Handle<eng::Node> avatar, BubbleColor color) {
  eng::Node* node = avatar.Get();
  auto* sprite = node ? node->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (!sprite) co_return;
  eng::FadeTo(*sprite, 0.0f, T::kWarpFade).SetEase(eng::Ease::Linear);
  co_await eng::Wait(T::kWarpFade);
  // The sprite was fetched before the wait, so its node is tested again before the sprite is used.
  if (!avatar.Get()) co_return;
  const BubbleColorHelper* colors = BubbleColorHelper::Instance();
  // The swap comes when the fade-out is due to end, so the change of picture isn't seen. Without a
  // helper instance the colour's value indexes the default table.
  sprite->SetTexture(colors ? colors->GetBubbleWarpColorSprite(color)
                            : BubbleColorHelper::DefaultWarpColorSprites()[static_cast<std::size_t>(color)]);
  eng::FadeTo(*sprite, 1.0f, T::kWarpFade).SetEase(eng::Ease::Linear);
}
