/*
 * Turns game events, sound requests and level states into the names and JSON objects of the
 * simulator's output. An event goes through EventJson, which writes its kind and then lets
 * overload resolution pick the Fields function for the type the variant holds. A new event type
 * therefore needs its own Fields overload before the visit compiles. The JSON type keeps keys in
 * insertion order, so the order of the assignments is the order in the output.
 */
#include "app/event_json.hpp"

#include <cmath>
#include <string>

namespace {
using Json = nlohmann::ordered_json;

Json CellJson(Cell cell) { return Json::array({cell.row, cell.column}); }
// Coordinates go out as the event holds them, without the rounding that Seconds applies.
Json PointJson(BoardPoint p) { return Json::array({p.x, p.y}); }
// Whole thousandths: times are counted in steps of 1/120 s, which print with long tails.
double Seconds(float time) { return std::round(static_cast<double>(time) * 1000.0) / 1000.0; }
// Both enums are written as numbers, type first, so renumbering either one changes the output.
Json Ball(BubbleType type, BubbleColor color) {
  return Json::array({static_cast<int>(type), static_cast<int>(color)});
}

void Fields(Json& j, const events::ShotFired& e) {
  j["ball"] = Ball(e.type, e.color);
  j["angle"] = e.angle;
}
void Fields(Json& j, const events::Landed& e) {
  j["cell"] = CellJson(e.cell);
  j["ball"] = Ball(e.type, e.color);
  // Seconds turns a time of 61 steps, 0.508333 s, into 0.508.
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::Popped& e) {
  j["cell"] = CellJson(e.cell);
  j["ball"] = Ball(e.type, e.color);
  j["at"] = PointJson(e.at);
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::Dropped& e) {
  j["cell"] = CellJson(e.cell);
  j["ball"] = Ball(e.type, e.color);
  j["at"] = PointJson(e.at);
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::Scored& e) {
  j["value"] = e.value;
  j["score"] = e.score;
  j["at"] = PointJson(e.at);
  j["delay"] = e.delay;
  j["inBag"] = e.inBag;
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::Praise& e) { j["text"] = std::string(e.text); }
void Fields(Json& j, const events::Combo& e) {
  j["count"] = e.count;
  j["at"] = PointJson(e.at);
}
// Confetti and a full power bar carry nothing beyond their name.
void Fields(Json&, const events::Confetti&) {}
void Fields(Json& j, const events::Dim& e) { j["dark"] = e.dark; }
void Fields(Json& j, const events::PowerFill& e) { j["fill"] = e.fill; }
void Fields(Json&, const events::PowerFull&) {}
void Fields(Json& j, const events::Star& e) { j["slot"] = e.slot; }
void Fields(Json& j, const events::PowerButtons& e) { j["shown"] = e.shown; }
void Fields(Json& j, const events::Sound& e) {
  j["cue"] = std::string(SoundCueName(e.cue));
  // A negative variant means there is none, and the key is left out; variant 0 is written.
  if (e.variant >= 0) j["variant"] = e.variant;
}
void Fields(Json& j, const events::Won& e) {
  j["score"] = e.score;
  j["stars"] = e.stars;
}
void Fields(Json& j, const events::Lost& e) { j["score"] = e.score; }
void Fields(Json& j, const events::BallEffect& e) {
  // Here "ball" is the type's number alone, not the pair of type and color that Ball builds for
  // other events.
  j["ball"] = static_cast<int>(e.type);
  j["cell"] = CellJson(e.cell);
  j["at"] = PointJson(e.at);
  j["time"] = e.time;
}
void Fields(Json& j, const events::TargetFreed& e) {
  j["cell"] = CellJson(e.cell);
  j["left"] = e.left;
  j["total"] = e.total;
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::BladeFlight& e) {
  j["cell"] = CellJson(e.cell);
  j["steps"] = e.steps;
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::LightningRow& e) {
  j["cell"] = CellJson(e.cell);
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::Blast& e) {
  j["cell"] = CellJson(e.cell);
  j["range"] = e.range;
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::ShotsAdded& e) {
  j["count"] = e.count;
  j["shotsLeft"] = e.shotsLeft;
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::FlowerBloom& e) {
  j["cell"] = CellJson(e.cell);
  // The same number that stands second in a "ball" pair.
  j["color"] = static_cast<int>(e.color);
  j["time"] = Seconds(e.time);
}
void Fields(Json& j, const events::WarpRecolored& e) {
  j["cell"] = CellJson(e.cell);
  j["color"] = static_cast<int>(e.color);
}
void Fields(Json& j, const events::Reacted& e) {
  j["cell"] = CellJson(e.cell);
  j["ball"] = Ball(e.type, e.color);
  j["what"] = std::string(ReactionName(e.what));
  j["stage"] = e.stage;
  j["at"] = PointJson(e.at);
  j["time"] = Seconds(e.time);
}
}  // namespace

nlohmann::ordered_json EventJson(const GameEvent& event) {
  Json j;
  // Set before the visit so that "event" is the first key of the object.
  j["event"] = std::string(EventKindName(KindOf(event)));
  // The generic lambda is compiled once for each type in the variant, and the call adds its keys
  // to the same object.
  std::visit([&j](const auto& e) { Fields(j, e); }, event);
  return j;
}

nlohmann::ordered_json SoundJson(const eng::AudioRequest& request) {
  using Kind = eng::AudioRequest::Kind;
  Json j;
  // The keys depend on the kind: an effect has clip, channel and volume, music has clip and
  // volume, and a stop has only the volume.
  j["event"] = request.kind == Kind::Effect  ? "PlaySound"
               : request.kind == Kind::Music ? "PlayMusic"
                                             : "StopMusic";
  if (request.kind != Kind::StopMusic) j["clip"] = request.clip;
  // The request counts channels from 0 and the output from 1, so channel 0 is written as 1.
  if (request.kind == Kind::Effect) j["channel"] = static_cast<int>(request.channel) + 1;
  // Whole thousandths, so a volume of 0.6 reads 0.6.
  j["volume"] = std::round(static_cast<double>(request.volume) * 1000.0) / 1000.0;
  return j;
}

// Returns string literals, which live as long as the program, so the caller never frees them.
const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Win:
      return "Win";
    case GameState::Lose:
      return "Lose";
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case GameState::Playing:
      break;
  }
  return "Playing";
}
