/*
 * Turns the bytes of an old save into a PlayerData record. The file is read under a size limit,
 * nrbf::Read parses it into an object graph, and the root object's members are matched by name
 * against two field tables. FieldReader checks each value's kind before storing it, and one
 * mismatch rejects the whole file. Bound then limits the per-level slots, so callers get either a
 * complete record or an error.
 */
#include "player/legacy_save.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/file_access.hpp"
#include "player/nrbf_reader.hpp"

namespace {

// Writes one member's value into the record; false (with `error`) when its kind is not the field's.
class FieldReader {
 public:
  FieldReader(const nrbf::Graph& graph, std::string& error) : m_graph(graph), m_error(error) {}

  // The parser has already sign-extended 32-bit values into `integer`, so the cast back loses
  // nothing.
  bool Int(std::string_view name, const nrbf::Value& value, int& out) {
    const auto* primitive = std::get_if<nrbf::Primitive>(&value);
    if (!primitive || primitive->type != nrbf::kInt32) return Fail(name, "is not a 32-bit integer");
    out = static_cast<int>(primitive->integer);
    return true;
  }

  // Arrays are not stored in the member itself: the value is a reference whose id is looked up in
  // the graph. The lookup can fail because the parser does not check that references lead
  // anywhere.
  bool IntArray(std::string_view name, const nrbf::Value& value, std::vector<int>& out) {
    out.clear();
    // A null array is accepted and leaves `out` empty.
    if (std::holds_alternative<nrbf::Null>(value)) return true;
    const auto* reference = std::get_if<nrbf::Reference>(&value);
    if (!reference) return Fail(name, "is not an array");
    const nrbf::Object* object = m_graph.Find(reference->id);
    if (!object) return Fail(name, "refers to an object the file does not hold");
    const auto* array = std::get_if<nrbf::Int32Array>(object);
    if (!array) return Fail(name, "is not an array of 32-bit integers");
    out.assign(array->values.begin(), array->values.end());
    return true;
  }

 private:
  // Returns false so that a caller can report and leave in one statement.
  bool Fail(std::string_view name, const char* what) {
    m_error = "member " + std::string(name) + " " + what;
    return false;
  }

  // Both are borrowed: the graph and the error string must outlive the reader.
  const nrbf::Graph& m_graph;
  std::string& m_error;
};

// Pairs a stored member name with the record field it fills, so another integer needs only a new
// table row.
struct IntField {
  std::string_view name;
  int PlayerData::*member;
};
struct ArrayField {
  std::string_view name;
  std::vector<int> PlayerData::*member;
};
// The names must match the member names in the file exactly, since they are the lookup keys.
constexpr IntField kIntFields[] = {{"CurrentLevel", &PlayerData::CurrentLevel},
                                   {"TotalCoin", &PlayerData::TotalCoin},
                                   {"TotalLives", &PlayerData::TotalLives},
                                   {"CharacterID", &PlayerData::CharacterID},
                                   {"TotalGuideLinePowerups", &PlayerData::TotalGuideLinePowerups}};
constexpr ArrayField kArrayFields[] = {{"BestScores", &PlayerData::BestScores},
                                       {"LevelRatings", &PlayerData::LevelRatings},
                                       {"SpecialBullets", &PlayerData::SpecialBullets}};

LegacyReadResult Failure(std::string error) { return LegacyReadResult{std::nullopt, std::move(error)}; }

// Earlier versions knew LevelLimit levels, ratings of 0 to 3 stars and no negative score; a
// value outside that is damage, and more slots would only flood the preference store.
void Bound(PlayerData& player) {
  // Only longer arrays are cut; a shorter one keeps its size, and MigrateLegacySave pads it later.
  for (std::vector<int>* slots : {&player.BestScores, &player.LevelRatings})
    if (slots->size() > Constants::LevelLimit) slots->resize(Constants::LevelLimit);
  for (int& score : player.BestScores) score = std::max(score, 0);
  // A rating of 7 becomes 3 and a rating of -1 becomes 0.
  for (int& rating : player.LevelRatings) rating = std::clamp(rating, 0, 3);
}

}  // namespace

LegacyReadResult ReadLegacyPlayerData(std::span<const std::uint8_t> bytes) {
  const nrbf::ReadResult stream = nrbf::Read(bytes);
  if (!stream.Ok()) return Failure(stream.error);

  // A root of another kind, such as an array or a string, ends in the same error as an absent one.
  const nrbf::Object* root = stream.graph.Find(stream.graph.rootId);
  const auto* record = root ? std::get_if<nrbf::ClassObject>(root) : nullptr;
  if (!record) return Failure("the saved object is not a class record");
  if (record->layout->name != "PlayerData") {
    return Failure("the saved object is a " + record->layout->name + ", not a PlayerData record");
  }

  // The last member of a name counts; each field is read once, however often its name repeats.
  std::map<std::string_view, const nrbf::Value*> members;
  // Names and values run in parallel, as the parser stores one value per member name. The map keys
  // are views into the layout's strings, which live as long as `stream`.
  for (std::size_t i = 0; i < record->layout->memberNames.size(); ++i) {
    members[record->layout->memberNames[i]] = &record->values[i];
  }

  // Members the file lacks keep 0 (integers) or stay empty (arrays), as the serializer left them;
  // members of other versions of the class are not the game's business.
  PlayerData player;
  // Whatever slots a fresh PlayerData starts with are removed, so a member absent from the file
  // gives an empty array.
  player.BestScores.clear();
  player.LevelRatings.clear();
  std::string error;
  FieldReader read(stream.graph, error);
  for (const ArrayField& field : kArrayFields) {
    const auto it = members.find(field.name);
    if (it != members.end() && !read.IntArray(field.name, *it->second, player.*field.member))
      return Failure(error);
  }
  for (const IntField& field : kIntFields) {
    const auto it = members.find(field.name);
    if (it != members.end() && !read.Int(field.name, *it->second, player.*field.member))
      return Failure(error);
  }
  // CurrentLevel is left as read; MigrateLegacySave raises values below 1.
  Bound(player);
  return LegacyReadResult{std::move(player), std::string()};
}

LegacyReadResult ReadLegacyPlayerFile(const std::string& path) {
  const eng::FileRead file = eng::ReadRegularFile(path, kLegacySaveMaxBytes);
  // The specific failures are tested before the general one, so each keeps its own message.
  if (file.Missing()) return Failure("cannot open the file (it does not exist)");
  if (file.failure == eng::ReadFailure::TooLarge) return Failure("the file is too large to be a save");
  if (!file.bytes) return Failure("cannot read the file: it " + file.reason);
  const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes->data());
  // The span only borrows the file's bytes, which stay alive until the call has returned its own
  // copies.
  return ReadLegacyPlayerData(std::span<const std::uint8_t>(data, file.bytes->size()));
}
