#include "shooting/cannon_controller.hpp"

#include <algorithm>
#include <cmath>

#include "board/angles.hpp"
#include "board/rules_random.hpp"
#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_events.hpp"
#include "bubbles/game_session.hpp"
#include "bubbles/world_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/pool/pool_system.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/node_tweens.hpp"
#include "shooting/base_character.hpp"
#include "shooting/guide_liner_controller.hpp"

namespace {
constexpr float kHandOverJumpPower = 0.12f * kWorldUnit;
constexpr float kStorageHopPower = 10.0f;
constexpr float kStorageHopSeconds = 0.2f;
constexpr float kCarrySeconds = 0.15f;
constexpr float kAppearSeconds = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kPulseScale = 1.1f;
constexpr float kResetShotDelay = 0.1f;
constexpr float kGuideLineWidth = 24.0f;
constexpr int kGuideLineSorting = 1;

BubbleController* Board() { return BubbleController::Instance(); }
GameSession* Session() { return GameSession::Instance(); }

void FadeAvatarTo(eng::SpriteRenderer& sprite, float alpha, float seconds) {
  eng::TweenTo<float>(
      &sprite.GetNode(), [&sprite] { return sprite.Alpha(); }, [&sprite](float a) { sprite.SetAlpha(a); },
      alpha, seconds)
      .SetEase(eng::Ease::Linear);
}

// Stops the loaded ball's pulse and gives its picture back its made size.
void StillAvatar(BaseBubble& ball) {
  if (!ball.Avatar) return;
  eng::KillTweens(ball.Avatar->GetNode());
  ball.Avatar->GetNode().SetLocalScale(ball.InitAvatarScale);
}

void BuildGuideLiner(eng::Node& root) {
  auto* line = root.AddComponent<eng::LineRenderer>();
  line->SetWidth(kGuideLineWidth);
  line->SetSortingLayer(kGuideLineSorting);
  auto* guide = root.AddComponent<GuideLinerController>();
  guide->liner = line;
  guide->startWidth = kGuideLineWidth;
}
}  // namespace

CannonController::CannonController() {
  s_instance = this;
  SetInstance(this);
}

CannonController::~CannonController() {
  if (s_instance == this) s_instance = nullptr;
  if (CannonSession::Instance() == this) SetInstance(nullptr);
}

void CannonController::Awake() {
  AnimatedEntity::Awake();
  IsOnRange = true;
  eng::PoolSystem& pools = eng::Pools();
  if (!pools.HasPool(kGuideLinerPool)) pools.CreatePool(kGuideLinerPool, kGuideLines * 2, BuildGuideLiner);
}

// --- helpers

BaseCharacter* CannonController::Character() const {
  // The level's character, found once: looking through the whole scene on every hand-over cost
  // more than the rest of a shot.
  if (BaseCharacter* known = m_character.Get(); known && known->GetNode().ActiveInHierarchy()) return known;
  BaseCharacter* found = eng::Engine::Current().SceneContainer().GetComponentInChildren<BaseCharacter>();
  m_character = eng::Handle<BaseCharacter>(found);
  return found;
}

bool CannonController::GameRunning() const {
  const GameSession* session = Session();
  return session && session->IsGameRunning();
}

bool CannonController::IsPlaying() const {
  const GameSession* session = Session();
  return session && session->State() == GameState::Playing;
}

void CannonController::ShowPowerBar(bool show) const { PublishGameEvent(events::PowerButtons{show}); }

BaseBubble* CannonController::GetBubble(int index) const {
  return index >= 0 && index < static_cast<int>(storeBalls.size())
             ? storeBalls[static_cast<std::size_t>(index)]
             : nullptr;
}

BubbleColor CannonController::GetCurrentBubbleColor() const {
  const BaseBubble* current = GetBubble(currentBallIndex);
  return current && current->GetDataType() == BubbleType::Color ? current->GetColor() : BubbleColor::None;
}

// --- the level

void CannonController::SetUpGame(GameSession& game) {
  isSwitching = false;
  canShoot = true;
  isPlayingGame = true;
  m_game = &game;
  numBallsRemain = game.CurrentBallCount();
  checkShotIndex = shotIndex;
  numStoreBalls = game.StoreBallCount();
}

void CannonController::SetUpStats() {
  // Lines of an earlier set-up (before a save-me) go back to their pool first.
  for (GuideLinerController*& line : guideLiners) {
    if (line) eng::Pools().Recycle(line->GetNode());
    line = nullptr;
  }
  for (int i = 0; i < kGuideLines; ++i) {
    eng::Node* node = eng::Pools().Spawn(kGuideLinerPool, &GetNode());
    GuideLinerController* line = node ? node->GetComponent<GuideLinerController>() : nullptr;
    if (!line) continue;
    line->bulletBase = BulletBase;
    if (BulletBase) node->SetPosition(BulletBase->Position());
    node->SetActive(i == 0);
    guideLiners[static_cast<std::size_t>(i)] = line;
  }
  if (guideLiners[0]) guideLiners[0]->SetUp(guideStartPosOffset);
  guideLineAngles = {0.0f, 0.0f, 0.0f};
  ResetGuideLiners();
  ShowPowerBar(true);
}

void CannonController::BecomeReady(eng::Node* camera) {
  isPending = false;
  SetUpStats();
  if (camera) GetNode().SetParent(camera, true);
  ResetGuideLiners();
}

void CannonController::PrepareBall() {
  GameSession* session = Session();
  const LevelRules* rules = session ? session->Rules() : nullptr;
  if (!rules) return;
  // Nothing left to shoot.
  const std::vector<LevelRules::Ball> queue = rules->Queue();
  if (queue.empty()) {
    SetActiveGuidelines(false);
    return;
  }
  // The rules filled their queue; the balls they added appear at the storage.
  while (storeBalls.size() < queue.size()) {
    const LevelRules::Ball& ball = queue[storeBalls.size()];
    if (!SpawnBallAtStorage(ball.type, ball.color)) break;
  }
  ShowQueue();
  CharacterToCannon();
}

void CannonController::ShowQueue() {
  const GameSession* session = Session();
  const LevelRules* rules = session ? session->Rules() : nullptr;
  if (!rules) return;
  // The rules re-colour the waiting balls as the board changes; the balls show their colours.
  const std::vector<LevelRules::Ball> queue = rules->Queue();
  for (std::size_t i = 0; i < storeBalls.size() && i < queue.size(); ++i) {
    BaseBubble& ball = *storeBalls[i];
    if (ball.GetDataType() == queue[i].type && ball.GetColor() != queue[i].color)
      ball.SetColor(queue[i].color);
  }
  FixCarryBallAnim();
  ResetGuideLiners();
}

BaseBubble* CannonController::SpawnBallAtStorage(BubbleType type, BubbleColor color) {
  BubbleController* board = Board();
  BaseBubble* ball = board ? board->SpawnBubbleOfType(type, true) : nullptr;
  if (!ball) return nullptr;
  eng::Node& node = ball->GetNode();
  node.SetPosition(GetStoragePos());
  if (ball->Avatar) {
    // It appears: fades in, grows with a little overshoot.
    ball->Avatar->SetColor(eng::Color::White().WithAlpha(0.0f));
    ball->Avatar->GetNode().SetLocalScale(0.0f);
    FadeAvatarTo(*ball->Avatar, 1.0f, kAppearSeconds);
    eng::ScaleTo(ball->Avatar->GetNode(), ball->InitAvatarScale, kGrowSeconds).SetEase(eng::Ease::OutBack);
  }
  eng::LocalJumpTo(node, {}, kStorageHopPower, 1, kStorageHopSeconds)
      .SetEase(eng::Ease::OutBounce)
      .OnComplete([this] { isPrepareBallDone = true; });
  if (type == BubbleType::Color) ball->SetColor(color);
  storeBalls.push_back(ball);
  return ball;
}

eng::Vec2 CannonController::GetStoragePos() {
  const eng::Vec2 storage = Storage ? Storage->Position() : GetNode().Position();
  if (numStoreBalls == 2) return storage;
  storagePosIndex = -storagePosIndex;
  return storage + eng::Vec2{static_cast<float>(storagePosIndex) * 0.01f * kWorldUnit, 0.0f};
}

// --- hand-overs

void CannonController::CharacterToCannon() {
  isSwitching = true;
  BaseBubble* current = GetBubble(currentBallIndex);
  if (!current || !IsPlaying() || !BulletBase) return;
  BaseCharacter* character = Character();
  // The character places the ball.
  if (character) character->PlayAnimation(character->PlaceAnim, false);
  // The ball hops into the mouth.
  if (current->Avatar) current->Avatar->GetNode().SetActive(true);
  isBallTweening = true;
  eng::JumpTo(current->GetNode(), BulletBase->Position(), kHandOverJumpPower, 1, ballJumpDuration)
      .SetEase(eng::Ease::Linear)
      .SetDelay(character ? character->PlaceAnimDelay : 0.0f)
      .OnComplete([this, current] {
        // Loaded.
        if (BaseCharacter* who = Character(); who && IsPlaying()) who->PlayAnimation("idle", true);
        ShowQueue();
        isBallTweening = false;
        if (storeBalls.size() > 1)
          StorageToCharacter();
        else if (!isPending)
          isSwitching = false;
        if (current->Avatar) {
          // The pulse rests while the player is away, so a level left alone stops drawing.
          m_pulseRest.Clear();
          m_pulseRest.Add(
              eng::ScaleTo(current->Avatar->GetNode(), current->InitAvatarScale * kPulseScale, ballJumpDuration)
                  .SetLoops(-1, eng::LoopType::Yoyo));
        }
        isPrepareBallDone = true;
        ResetGuideLiners();
      });
}

void CannonController::StorageToCharacter() {
  BaseBubble* carry = GetBubble(CarryBallIndex());
  if (!carry) return;
  BaseCharacter* character = Character();
  const eng::Node* hand = character ? character->HandField : nullptr;
  const eng::Vec2 to = hand ? hand->Position() : carry->GetNode().Position();
  eng::JumpTo(carry->GetNode(), to, kHandOverJumpPower, 1, kCarrySeconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([this, carry, hand] {
        // The character shows the ball in its hand, when it has a hand and a picture for it;
        // otherwise the ball stays in sight where it is.
        if (!carryBallName.empty() && hand) {
          if (carry->Avatar) carry->Avatar->GetNode().SetActive(false);
          if (BaseCharacter* who = Character(); who && IsPlaying()) {
            nameCarryAnimBall = who->CarryAnimPrefix + carryBallName;
            who->PlayAnimation(nameCarryAnimBall, true);
          }
        }
        if (!isPending) isSwitching = false;
      });
}

void CannonController::FixCarryBallAnim() {
  carryBallName.clear();
  const BaseBubble* carry = storeBalls.size() >= 2 ? GetBubble(CarryBallIndex()) : nullptr;
  if (!carry) return;
  switch (carry->GetDataType()) {
    case BubbleType::Color: {
      std::string name(BubbleColorName(carry->GetColor()));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      carryBallName = name == "none" ? std::string{} : name;
      break;
    }
    case BubbleType::Dynamite:
      carryBallName = "mine";
      break;
    case BubbleType::Hammer:
      carryBallName = "hammer";
      break;
    case BubbleType::Bomb:
      carryBallName = "bomb";
      break;
    case BubbleType::Bomb3:
      carryBallName = "multi_bomb";
      break;
    case BubbleType::Rainbow:
      carryBallName = "rainbow";
      break;
    case BubbleType::Shuriken:
      carryBallName = "shuriken";
      break;
    default:
      break;
  }
}

// --- swapping and special balls

void CannonController::SwitchBall() {
  // 1-2.
  if (isSwitching || !GameRunning()) return;
  isSwitching = true;
  isBallTweening = true;
  // A shot is on its way: the swap waits for its acknowledgement.
  if (isPending) {
    onMovingDone = [this] { SwitchBall(); };
    return;
  }
  // The loaded ball goes back, the carry ball comes in.
  if (storeBalls.size() > 1) {
    if (BaseBubble* current = GetBubble(currentBallIndex)) {
      StillAvatar(*current);
      eng::JumpTo(current->GetNode(), GetStoragePos(), kHandOverJumpPower, 1, ballJumpDuration)
          .SetEase(eng::Ease::Linear);
    }
    // With a special ball put in there are three: the carry ball comes in, the last one takes
    // its place in the hand and the loaded one goes to the back, as the rules turn them.
    BaseBubble* oldCurrent = storeBalls[0];
    storeBalls[0] = storeBalls[1];
    if (storeBalls.size() > 2) {
      storeBalls[1] = storeBalls.back();
      storeBalls.back() = oldCurrent;
    } else {
      storeBalls[1] = oldCurrent;
    }
    if (std::exchange(m_specialSwap, false)) {
      // The rules turned their queue as the special ball came in.
    } else if (GameSession* session = Session()) {
      session->SwapBalls();
    }
    CharacterToCannon();
  } else {
    // Nothing to swap with; nothing moves, so the loaded ball stays pinned to the turning mouth.
    isSwitching = false;
    isBallTweening = false;
  }
}

void CannonController::SwitchToSpecialBall(BubbleType type) {
  GameSession* session = Session();
  if (!session || !session->LoadSpecial(type)) return;
  // A special ball costs no shot; the rules put it in the hand and turn it into the mouth.
  if (!SpawnBallAtStorage(type, BubbleColor::None)) return;
  m_specialSwap = true;
  // It takes the carry position; the old carry ball goes to the back.
  if (storeBalls.size() > 2)
    std::swap(storeBalls[static_cast<std::size_t>(CarryBallIndex())], storeBalls.back());
  SwitchBall();
}

// --- aiming

float CannonController::AngleToPoint(eng::Vec2 point, bool inPixel) const {
  const eng::Vec2 from = inPixel ? GetNode().LocalPosition() : GetNode().Position();
  return GetAngleBetweenPos(from, point);
}

void CannonController::Rotate(eng::Vec2 point, bool inPixel) { Rotate(AngleToPoint(point, inPixel)); }

void CannonController::Rotate(float angle) {
  if (!std::isfinite(angle)) return;
  Angle = GetRotationLimit(angle);
  if (Avatar) Avatar->GetNode().SetLocalRotation(Angle);
}

float CannonController::GetRotationLimit(float angle) const {
  const BaseBubble* current = GetBubble(currentBallIndex);
  if (!current) return angle;
  // The triple bomb's side bullets fly off the aim: its aim stays further from the walls.
  const float limit =
      rotationLimit - (current->GetDataType() == BubbleType::Bomb3 ? kTripleBombLimitCut : 0.0f);
  if (std::fabs(angle) > limit) return angle <= 0.0f ? -limit : limit;
  return angle;
}

// --- the shot

void CannonController::Shoot(eng::Vec2 point, bool inPixel) {
  Rotate(point, inPixel);
  GameSession* session = Session();
  BubbleController* board = Board();
  // Every guard holds, or the release is ignored.
  if (!canShoot || !session || !board) return;
  ShowPowerBar(!IsOnRange);
  BaseBubble* current = GetBubble(currentBallIndex);
  if (!current || !IsOnRange || isSwitching || checkShotIndex != shotIndex || !isPrepareBallDone) return;
  isPending = true;
  isSwitching = true;
  isBallTweening = true;
  timeCounter = kSettleSeconds;
  ++shotIndex;
  // The rules decide the whole shot now; the ball flies the path they traced, and the board
  // shows what it did when they say.
  const BubbleType type = current->GetDataType();
  PublishGameEvent(events::Sound{type == BubbleType::Color ? SoundCue::BallShot : SoundCue::PowerupShot});
  const LevelRules::ShotReport report = session->FireShot(Angle + 0.0f);  // no -0
  StillAvatar(*current);
  board->Launch(*current, report, shootingForce * kWorldUnit);
  // The triple bomb's side bombs fly their own guide lines; what they do is in the rules' report
  // of the shot, so they only show the way.
  for (int i = 1; i < std::min(current->quantity, kGuideLines); ++i) {
    const auto line = static_cast<std::size_t>(i);
    TraceLine(i, Angle);
    const float degrees = Angle + guideLineAngles[line] + 90.0f;
    BaseBubble* side = board->SpawnBubbleOfType(type, true);
    if (!side || !BulletBase) continue;
    LevelRules::ShotReport flight;
    flight.path = board->TraceShot(BulletBase->Position(), ShotDirection(degrees));
    board->Launch(*side, flight, shootingForce * kWorldUnit);
    PublishGameEvent(events::Sound{SoundCue::PowerupShot});
  }
  if (type != BubbleType::Color) {
    session->IncNumBallSpecUsed();
    board->DarkenBackground();
  }
  // The launch is acknowledged at once: the next ball may go as soon as it is loaded.
  IsPendingForcedDone = true;
  OnMovingDone();
  isPrepareBallDone = false;
  storeBalls.erase(storeBalls.begin());
  PrepareBall();
}

void CannonController::OnMovingDone() {
  if (!IsPendingForcedDone) return;
  IsPendingForcedDone = false;
  eng::CancelInvoke(*this, "OnMovingDone");
  if (!GameRunning() || !isPending) return;
  isPending = false;
  isSwitching = false;
  ++checkShotIndex;
  if (onMovingDone) {
    std::function<void()> deferred = std::move(onMovingDone);
    onMovingDone = nullptr;
    deferred();
  }
}

// --- after the shot

void CannonController::MyResetShot() {
  if (BubbleController* board = Board()) board->ChangeColorAllWarpBalls();
  ResetShot(0.0f);
}

void CannonController::ResetShot(float /*delay*/) {
  mCoResetShot.Stop();
  mCoResetShot = eng::StartRoutine(*this, CoResetShot());
}

eng::Routine CannonController::CoResetShot() {
  co_await eng::Wait(kResetShotDelay);
  // A ball left: ready, in a colour that can reach a match.
  GameSession* session = Session();
  if (session && session->IsBallAvailable() && session->Rules() && session->Rules()->Loaded()) {
    canShoot = true;
    ShowPowerBar(true);
    ShowQueue();
  } else {
    canShoot = false;
    ShowPowerBar(false);
  }
  if (GameRunning()) {
    coCheckWinLose.Stop();
    coCheckWinLose = eng::StartRoutine(*this, WaitCheckWinLose());
  }
}

eng::Routine CannonController::WaitCheckWinLose() {
  BubbleController* board = Board();
  const float dt = eng::Engine::Current().DeltaTime();
  if (!board) co_return;
  GameSession* session = Session();
  board->CheckToMoveDownAllRow();
  // At least a second after the shot, and everything the rules said it did shown.
  while (timeCounter > 0.0f || (session && !session->OutcomesShown()) || board->_counter > 0) {
    timeCounter -= dt;
    co_await eng::Wait(dt);
  }
  while (waitCamMoving) co_await eng::Wait(dt);
  board->CheckToMoveDownAllRow();
  // The rules decided how the turn ended when the shot was fired.
  const GameState decided = session && session->Rules() ? session->Rules()->State() : GameState::Playing;
  if (decided == GameState::Playing) {
    ShowQueue();
  } else if (decided == GameState::Lose) {
    ShowPowerBar(false);
    if (session) session->EndGame(GameState::Lose);
  } else {
    // Cleared: won once everything that fell has landed.
    while (board->numBubbleFalling > 0) co_await eng::Wait(dt);
    ShowPowerBar(false);
    if (session) session->EndGame(GameState::Win);
  }
  ++checkedTurns;
}

void CannonController::WaitBallEffectWhenNoMoreTarget() {
  coCheckWinLose.Stop();
  coCheckWinLose = eng::StartRoutine(*this, CoWaitBallEffectWhenNoMoreTarget());
}

eng::Routine CannonController::CoWaitBallEffectWhenNoMoreTarget() {
  BubbleController* board = Board();
  const float dt = eng::Engine::Current().DeltaTime();
  if (!board) co_return;
  // The board settles.
  GameSession* session = Session();
  while (timeCounter > 0.0f || (session && !session->OutcomesShown()) || board->_counter > 0 ||
         waitCamMoving || board->numBubbleFalling > 0) {
    timeCounter -= dt;
    co_await eng::Wait(dt);
  }
  // Everything left falls, and lands: the clearing starts a moment later, so the board
  // must be empty too before the falls count as over.
  board->DestroyAllTheRest();
  co_await eng::Wait(dt);
  while (board->numBubbleFalling > 0 || !board->BubblesList().empty()) co_await eng::Wait(dt);
  if (session) session->EndGame(GameState::Win);
  ++checkedTurns;
}

void CannonController::HideOnWin() {
  isPlayingGame = false;
  ShowPowerBar(false);
  for (BaseBubble* ball : storeBalls) ball->GetNode().SetActive(false);
  SetActiveGuidelines(false);
}

// --- guide lines

void CannonController::TraceLine(int line, float aim) {
  GuideLinerController* guide = guideLiners[static_cast<std::size_t>(line)];
  if (guide) guide->UpdateDirectionGuide(aim + guideLineAngles[static_cast<std::size_t>(line)] + 90.0f);
}

void CannonController::SetShowing(int line, bool show) {
  if (GuideLinerController* guide = guideLiners[static_cast<std::size_t>(line)])
    guide->GetNode().SetActive(show);
}

void CannonController::ResetGuideLiners() {
  if (!guideLiners[0]) return;
  BaseBubble* current = GetBubble(currentBallIndex);
  if (!current || !isPlayingGame) {
    SetShowing(1, false);
    SetShowing(2, false);
    return;
  }
  // The main line follows the aim in the loaded ball's colour.
  guideLineAngles[0] = 0.0f;
  TraceLine(0, Angle);
  guideLiners[0]->SetMaterial(current->GetDataType(), current->GetColor());
  // The side lines of a multi-bullet ball.
  if (current->quantity <= 1) {
    SetShowing(1, false);
    SetShowing(2, false);
    return;
  }
  for (int i = 1; i < std::min(current->quantity, kGuideLines); ++i) {
    GuideLinerController* line = guideLiners[static_cast<std::size_t>(i)];
    if (!line || current->AngleGap == 0.0f) continue;
    line->SetUp(guideStartPosOffset);
    line->SetMaterial(current->GetDataType(), current->GetColor());
    if (BulletBase) line->GetNode().SetPosition(BulletBase->Position());
    SetShowing(i, true);
  }
  // Always 25 degrees either side of the aim.
  guideLineAngles[1] = guideLineAngles[0] + kSideLineAngle;
  guideLineAngles[2] = guideLineAngles[0] - kSideLineAngle;
  TraceLine(1, Angle);
  TraceLine(2, Angle);
}

void CannonController::SetActiveMainGuideline() { SetShowing(0, true); }

void CannonController::SetActiveGuidelines(bool active) {
  for (int i = 0; i < kGuideLines; ++i) SetShowing(i, active);
}

void CannonController::UpdateGuideLineAndStoreBallPos() {
  for (int i = 0; i < kGuideLines; ++i) {
    GuideLinerController* line = guideLiners[static_cast<std::size_t>(i)];
    if (!line) continue;
    if (BulletBase) line->GetNode().SetPosition(BulletBase->Position());
    TraceLine(i, Angle);
  }
  BaseBubble* current = GetBubble(currentBallIndex);
  if (current && BulletBase) {
    const eng::Vec2 at = current->GetNode().Position();
    current->GetNode().SetPosition({at.x, BulletBase->Position().y});
  }
}

// --- every step

void CannonController::Update(float /*deltaTime*/) {
  if (eng::Engine* engine = eng::Engine::Of(this)) m_pulseRest.Update(*engine);
  if (BaseBubble* current = GetBubble(currentBallIndex); current && !isBallTweening && BulletBase)
    current->GetNode().SetPosition(BulletBase->Position());
  if (isSwitching || !GameRunning()) return;
  for (int i = 0; i < kGuideLines; ++i) {
    GuideLinerController* line = guideLiners[static_cast<std::size_t>(i)];
    if (line && line->GetNode().ActiveSelf()) TraceLine(i, Angle);
  }
}
