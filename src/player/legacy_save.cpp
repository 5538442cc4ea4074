#include "player/legacy_save.hpp"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "player/nrbf_reader.hpp"

namespace {

// Writes one member's value into the record; false (with `error`) when its kind is not the field's.
class FieldReader {
 public:
  FieldReader(const nrbf::Graph& graph, std::string& error) : m_graph(graph), m_error(error) {}

  bool Int(std::string_view name, const nrbf::Value& value, int& out) {
    const auto* primitive = std::get_if<nrbf::Primitive>(&value);
    if (!primitive || primitive->type != nrbf::kInt32) return Fail(name, "is not a 32-bit integer");
    out = static_cast<int>(primitive->integer);
    return true;
  }

  bool IntArray(std::string_view name, const nrbf::Value& value, std::vector<int>& out) {
    out.clear();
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
  bool Fail(std::string_view name, const char* what) {
    m_error = "member " + std::string(name) + " " + what;
    return false;
  }

  const nrbf::Graph& m_graph;
  std::string& m_error;
};

LegacyReadResult Failure(std::string error) { return LegacyReadResult{std::nullopt, std::move(error)}; }

}  // namespace

LegacyReadResult ReadLegacyPlayerData(std::span<const std::uint8_t> bytes) {
  const nrbf::ReadResult stream = nrbf::Read(bytes);
  if (!stream.Ok()) return Failure(stream.error);

  const nrbf::Object* root = stream.graph.Find(stream.graph.rootId);
  const auto* record = root ? std::get_if<nrbf::ClassObject>(root) : nullptr;
  if (!record) return Failure("the saved object is not a class record");
  if (record->layout->name != "PlayerData") {
    return Failure("the saved object is a " + record->layout->name + ", not a PlayerData record");
  }

  PlayerData player;
  player.BestScores.clear();
  player.LevelRatings.clear();
  std::string error;
  FieldReader read(stream.graph, error);
  const std::vector<std::string>& names = record->layout->memberNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names[i];
    const nrbf::Value& value = record->values[i];
    bool ok = true;
    if (name == "BestScores")
      ok = read.IntArray(name, value, player.BestScores);
    else if (name == "CurrentLevel")
      ok = read.Int(name, value, player.CurrentLevel);
    else if (name == "LevelRatings")
      ok = read.IntArray(name, value, player.LevelRatings);
    else if (name == "TotalCoin")
      ok = read.Int(name, value, player.TotalCoin);
    else if (name == "TotalLives")
      ok = read.Int(name, value, player.TotalLives);
    else if (name == "CharacterID")
      ok = read.Int(name, value, player.CharacterID);
    else if (name == "TotalGuideLinePowerups")
      ok = read.Int(name, value, player.TotalGuideLinePowerups);
    else if (name == "SpecialBullets")
      ok = read.IntArray(name, value, player.SpecialBullets);
    // Members of other versions of the class are not the game's business.
    if (!ok) return Failure(error);
  }
  return LegacyReadResult{std::move(player), std::string()};
}

LegacyReadResult ReadLegacyPlayerFile(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return Failure("cannot open the file");
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (bytes.size() + got > kLegacySaveMaxBytes) return Failure("the file is too large to be a save");
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  if (std::ferror(file.get())) return Failure("cannot read the file");
  return ReadLegacyPlayerData(bytes);
}
