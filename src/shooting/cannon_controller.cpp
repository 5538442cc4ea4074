#include "shooting/cannon_controller.hpp"

#include "bubbles/base_bubble.hpp"
#include "bubbles/bubble_controller.hpp"
#include "bubbles/game_session.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

CannonController::CannonController() { s_instance = this; }

CannonController::~CannonController() {
  if (s_instance == this) s_instance = nullptr;
}

void CannonController::SetUpGame(GameSession& game) {
  isSwitching = false;
  canShoot = true;
  isPlayingGame = true;
  m_game = &game;
  numBallsRemain = game.CurrentBallCount();
  numStoreBalls = game.StoreBallCount();
}

void CannonController::PrepareBall() {
  BubbleController* board = BubbleController::Instance();
  if (!m_game || !board) return;
  // 1-2.
  if (m_game->CurrentBallCount() <= 0) return;
  numBallsRemain = m_game->CurrentBallCount();
  // 3. Fill the queue, never with more balls than shots are left.
  while (static_cast<int>(storeBalls.size()) < numStoreBalls &&
         static_cast<int>(storeBalls.size()) < numBallsRemain) {
    BubbleColor color =
        board->HasMatrix() ? board->Matrix().GetNearestColorSingle(BubbleColor::None) : BubbleColor::None;
    if (color == BubbleColor::None) color = BubbleColor::Red;
    BaseBubble* ball = board->SpawnBubbleOfType(BubbleType::Color, true);
    if (!ball) break;
    ball->SetColor(color);
    storeBalls.push_back(ball);
  }
}

void CannonController::BecomeReady(eng::Node* camera) {
  isPending = false;
  if (camera) GetNode().SetParent(camera, true);
}

BaseBubble* CannonController::GetBubble(int index) const {
  return index >= 0 && index < static_cast<int>(storeBalls.size())
             ? storeBalls[static_cast<std::size_t>(index)]
             : nullptr;
}

void CannonController::Update(float /*deltaTime*/) {
  // The loaded ball sits in the mouth.
  if (BaseBubble* current = GetBubble(0); current && BulletBase)
    current->GetNode().SetPosition(BulletBase->Position());
}

void CannonController::HideOnWin() {
  isPlayingGame = false;
  for (BaseBubble* ball : storeBalls) ball->GetNode().SetActive(false);
}

void CannonController::waitBallEffectWhenNoMoreTarget() {
  m_winCheck.Stop();
  m_winCheck = eng::StartRoutine(*this, coWaitBallEffectWhenNoMoreTarget());
}

eng::Routine CannonController::coWaitBallEffectWhenNoMoreTarget() {
  BubbleController* board = BubbleController::Instance();
  const float dt = eng::Engine::Current().DeltaTime();
  // 1. The board settles.
  while (timeCounter > 0.0f || (board && (board->_counter > 0 || board->numBubbleFalling > 0)) ||
         waitCamMoving) {
    timeCounter -= dt;
    co_await eng::Wait(dt);
  }
  // 2-3. What is left falls.
  if (board) board->DestroyAllTheRest();
  co_await eng::Wait(dt);
  while (board && (board->numBubbleFalling > 0 || !board->BubblesList().empty())) co_await eng::Wait(dt);
  // 4.
  if (m_game) m_game->EndGame(GameState::Win);
}
