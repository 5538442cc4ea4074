#include "engine/store/prefs.hpp"

#include <charconv>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/store/safe_file.hpp"

namespace eng {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The shortest text that reads back to the same float, bit for bit.
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<std::string> ReadBytes(const std::string& path, bool& existed) {
  existed = false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  existed = true;
  std::string bytes;
  char buffer[16384];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

}  // namespace

Prefs::Prefs(std::string path) : m_path(std::move(path)) {}

Prefs& Prefs::Instance() {
  static Prefs store = [] {
    Prefs loaded(DataPath("prefs.xml"));
    loaded.Load();
    return loaded;
  }();
  return store;
}

Prefs& Prefs::ReloadInstance() {
  Prefs& store = Instance();
  store = Prefs(DataPath("prefs.xml"));
  store.Load();
  return store;
}

std::optional<Prefs::Entries> Prefs::Parse(std::string_view text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!parsed) return std::nullopt;
  const pugi::xml_node map = doc.document_element();
  if (std::string_view(map.name()) != "map") return std::nullopt;

  Entries entries;
  for (const pugi::xml_node& node : map.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string_view kind = node.name();
    const pugi::xml_attribute name = node.attribute("name");
    const std::string_view valueText = node.attribute("value").value();
    std::optional<Value> value;
    if (kind == "int") {
      if (const auto number = ParseNumber<int>(valueText)) value = *number;
    } else if (kind == "float") {
      if (const auto number = ParseNumber<float>(valueText)) value = *number;
    } else {
      Log::Warning("preferences: skipping an entry of unsupported type <" + std::string(kind) + ">");
      continue;
    }
    if (!name || !value) {
      Log::Warning("preferences: skipping an unreadable <" + std::string(kind) + "> entry \"" +
                   std::string(name.value()) + "\"");
      continue;
    }
    entries.insert_or_assign(std::string(name.value()), *value);
  }
  return entries;
}

std::string Prefs::Serialize(const Entries& entries) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  declaration.append_attribute("standalone") = "yes";
  pugi::xml_node map = doc.append_child("map");
  for (const auto& [key, value] : entries) {
    pugi::xml_node node = map.append_child(std::holds_alternative<int>(value) ? "int" : "float");
    node.append_attribute("name") = key.c_str();
    if (const int* number = std::get_if<int>(&value)) {
      node.append_attribute("value") = *number;
    } else {
      node.append_attribute("value") = FloatText(std::get<float>(value)).c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::optional<Prefs::Entries> Prefs::ReadFile(const std::string& path, bool& existed) const {
  const std::optional<std::string> bytes = ReadBytes(path, existed);
  if (!bytes) return std::nullopt;
  return Parse(*bytes);
}

void Prefs::Load() {
  bool fileExisted = false;
  if (auto entries = ReadFile(m_path, fileExisted)) {
    m_entries = std::move(*entries);
    m_fileIsGood = true;
    return;
  }
  m_fileIsGood = false;
  bool backupExisted = false;
  auto backup = ReadFile(BackupPath(), backupExisted);
  if (backup) {
    m_entries = std::move(*backup);
    if (fileExisted) {
      Log::Error("preferences: " + m_path + " is damaged; using the last good copy " + BackupPath());
    } else {
      Log::Warning("preferences: " + m_path + " is missing; using the last good copy " + BackupPath());
    }
    return;
  }
  m_entries.clear();
  if (fileExisted || backupExisted) {
    Log::Error("preferences: " + m_path +
               " is damaged and has no good copy; starting with empty preferences");
  }
}

bool Prefs::Save() {
  SafeWriteOptions options;
  if (m_fileIsGood) options.backupPath = BackupPath();
  if (!WriteFileSafely(m_path, Serialize(m_entries), options)) return false;
  m_fileIsGood = true;
  return true;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) { m_entries.insert_or_assign(std::string(key), value); }
void Prefs::SetFloat(std::string_view key, float value) {
  m_entries.insert_or_assign(std::string(key), value);
}
bool Prefs::HasKey(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto it = m_entries.find(key);
  if (it != m_entries.end()) m_entries.erase(it);
}

void Prefs::DeleteAll() { m_entries.clear(); }

}  // namespace eng
