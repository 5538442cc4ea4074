/*
 * Builds the row of baskets and turns bag scores from the game's event stream into visible
 * catches. The row subscribes in Awake, finds the basket from the score's x position and starts a
 * routine that sits out the event's delay before it calls Catch. BuildScoreBags fills the row's
 * list in the order of the rules' table, because the handler uses the index from ScoreBags::At to
 * look a basket up in that list.
 */
#include "game/count_score.hpp"

#include <string>
#include <variant>

#include "bubbles/game_events.hpp"
#include "engine/core/node.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/node_tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "rules/board_layout.hpp"
#include "rules/score_bags.hpp"
#include "ui/popups/popup_parts.hpp"
#include "ui/sound/game_sfx_controller.hpp"
#include "ui/sound/sound_controller.hpp"

namespace {
eng::Routine CatchAfter(CountScore& bag, float delay) {
  if (delay > 0.0f) co_await eng::Wait(delay);
  bag.Catch();
}
}  // namespace

void CountScore::Start() {
  if (ps) ps->Clear();
}

void CountScore::Catch() {
  ++caught;
  if (ps) ps->Play();
  // A hop of the basket under the bubble's weight.
  eng::Node& node = GetNode();
  // A second bubble can land while the last hop is still running. Stopping that tween and
  // resetting the scale makes each hop start from full size instead of a half-squashed basket.
  eng::Tweens().KillTweensOf(node);
  node.SetLocalScale({1.0f, 1.0f});
  eng::PunchScale(node, {0.18f, -0.12f}, 0.3f, 6);
  SoundController::Instance().PlaySingle(GameSfxController::SfxBubbleBounceWooden);
}

void ScoreBagRow::Awake() {
  m_events = GameEventStream().Subscribe([this](const GameEvent& event) {
    const auto* scored = std::get_if<events::Scored>(&event);
    // Scores made on the board travel on the same stream, so those not marked as bag scores are
    // passed over.
    if (!scored || !scored->inBag) return;
    const int index = ScoreBags::At(scored->at.x);
    // An index below zero, past the list or on an empty slot is dropped without a catch.
    if (index < 0 || index >= static_cast<int>(bags.size()) || !bags[static_cast<std::size_t>(index)]) return;
    CountScore& bag = *bags[static_cast<std::size_t>(index)];
    eng::StartRoutine(bag, CatchAfter(bag, scored->delay));
  });
}

ScoreBagRow* BuildScoreBags(eng::Node& root) {
  eng::Node* rowNode = ui::AddRect(root, "ScoreBags", {0.5f, 0.0f}, {0.0f, ScoreBags::kCentreY},
                                   {BoardLayout::kScreenWidth, ScoreBags::kHeight});
  auto* row = rowNode->AddComponent<ScoreBagRow>();
  std::uint64_t seed = 61;
  for (const ScoreBag& place : ScoreBags::kBags) {
    eng::Node* bag = ui::AddRect(*rowNode, "ScoreBag", {0.5f, 0.5f}, {place.x, 0.0f},
                                 {ScoreBags::kWidth, ScoreBags::kHeight});
    // The basket's foot stays on the ground when it hops.
    bag->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.0f});
    // With the pivot now at the basket's foot, the position must drop by half the height to leave
    // the basket where it was: a height of 100 would give y = -50, the row's bottom edge.
    bag->GetComponent<eng::RectTransform>()->SetAnchoredPosition({place.x, -ScoreBags::kHeight * 0.5f});
    ui::AddPicture(*bag, "Basket", "ui/bag", {0.5f, 0.0f}, {0.0f, ScoreBags::kHeight * 0.5f},
                   {ScoreBags::kWidth, ScoreBags::kHeight});
    eng::Label* value =
        ui::AddLabel(*bag, "Score", {0.5f, 0.0f}, {0.0f, 38.0f}, {110.0f, 40.0f}, 32.0f, ui::kGoldText);
    value->SetText(std::to_string(place.score));
    value->SetOutline(eng::Color::RGBA8(90, 40, 10), 3.0f);
    auto* counter = bag->AddComponent<CountScore>();
    counter->score = place.score;
    // Stars fly up out of the basket's mouth.
    counter->ps = ui::AddStarBurst(
        *bag, {0.5f, 0.0f}, {0.0f, ScoreBags::kMouthY - (ScoreBags::kCentreY - ScoreBags::kHeight * 0.5f)},
        10, 300.0f, 110.0f, seed++);
    row->bags.push_back(counter);
  }
  return row;
}
