/*
 * Starts a level's record with its current and total shots equal, then applies the boosts chosen
 * for it. Extra shots go into the record itself, while special balls are written into the shared
 * player data, so the bullet counts must already be cleared for the new level when ActivateBoosts
 * runs.
 */
#include "game/game.hpp"

#include "player/data_controller.hpp"
#include "player/global.hpp"
#include "shooting/special_bullet_bar.hpp"

Game::Game(int stage, GameMode mode, int character, int totalBallCount)
    : m_mode(mode),
      m_stage(stage),
      m_currentBallCount(totalBallCount),
      m_totalBallCount(totalBallCount),
      m_character(character) {}

void Game::ActivateBoosts(std::vector<GameBoost> boosts) {
  // `boosts` is a copy: callers pass Global::GameBoosts itself, which is emptied below.
  std::vector<int>& bullets = DataController::Instance().Player.SpecialBullets;
  auto grantOne = [&bullets](BubbleType type) {
    const auto index = static_cast<std::size_t>(type);
    // A list that is too short grows to the full type count before the write; new slots start at
    // zero and existing counts stay.
    if (bullets.size() <= index) bullets.resize(static_cast<std::size_t>(kBubbleTypeCount), 0);
    bullets[index] = 1;  // a boost gives exactly one, it does not add
  };
  for (GameBoost boost : boosts) {
    switch (boost) {
      case GameBoost::Plus3:
        m_totalBallCount += 3;
        m_currentBallCount = m_totalBallCount;
        break;
      case GameBoost::Fire:
        grantOne(BubbleType::Shuriken);
        break;
      case GameBoost::Lightning:
        grantOne(BubbleType::LightBullet);
        break;
      case GameBoost::Hammer:
        grantOne(BubbleType::Hammer);
        break;
      case GameBoost::TripleBomb:
        grantOne(BubbleType::Bomb3);
        break;
      case GameBoost::Rainbow:
        grantOne(BubbleType::Rainbow);
        break;
    }
  }
  // The boosts are spent here, so the next level start grants none unless they are chosen again.
  if (Global::GameBoosts) Global::GameBoosts->clear();
  if (SpecialBulletBar* bar = SpecialBulletBar::Instance()) bar->UpdateValueSlots();
}
