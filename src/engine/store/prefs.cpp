/*
 * Keeps int and float preferences in memory and stores them as XML, with a second file holding the
 * last good copy. Load fills the entries from the main file and turns to the copy when that file
 * is missing or damaged. The setters and deletions change memory only, until Save writes
 * everything out. m_fileIsGood ties the two together: it records whether the main file is known to
 * read back without loss, and Save asks for a backup only then.
 */
#include "engine/store/prefs.hpp"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/data_folder.hpp"
#include "engine/core/file_access.hpp"
#include "engine/core/log.hpp"
#include "engine/store/safe_file.hpp"

namespace eng {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number in range: "12x", "1.5" read as an int, and an empty value
  // are all refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The shortest text that reads back to the same float, bit for bit.
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars adds no terminating zero, so the string is built from the end pointer it returns.
  return std::string(buffer, result.ptr);
}

// Names the first few entries a file loses, then only counts them: a file damaged a million
// times over must not write a million log lines.
constexpr std::size_t kNamedSkippedEntries = 3;

std::string Count(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void ReportSkipped(std::size_t count, const std::string& what) {
  // Callers pass the count including the current entry, so entries 1 to 3 are named. With five
  // damaged entries, Parse then logs that 2 more were skipped.
  if (count <= kNamedSkippedEntries) Log::Warning("preferences: skipping " + what);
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
  // The fresh store assigned below has no hook, so the old one is moved out first and put back
  // afterwards. The assignment reuses the same object, so references from Instance() stay valid,
  // but changes not yet saved are lost.
  BeforeSave hook = std::move(store.m_beforeSave);
  store = Prefs(DataPath("prefs.xml"));
  store.m_beforeSave = std::move(hook);
  store.Load();
  return store;
}

// Returns nothing when the text is not XML or its root is not <map>; damage to single entries only
// raises the count in `skipped`. Callers can thus tell a lost file from one that is partly
// readable.
std::optional<Prefs::Entries> Prefs::Parse(std::string_view text, std::size_t* skipped) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!parsed) return std::nullopt;
  const pugi::xml_node map = doc.document_element();
  if (std::string_view(map.name()) != "map") return std::nullopt;

  Entries entries;
  std::size_t damaged = 0;
  for (const pugi::xml_node& node : map.children()) {
    // Comments and other nodes that are not elements are passed over without counting as damage.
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
      ReportSkipped(++damaged, "an entry of unsupported type <" + std::string(kind) + ">");
      continue;
    }
    if (!name || !value) {
      ReportSkipped(++damaged,
                    "an unreadable <" + std::string(kind) + "> entry \"" + std::string(name.value()) + "\"");
      continue;
    }
    // When a name occurs twice, the later entry wins, even if its type differs.
    entries.insert_or_assign(std::string(name.value()), *value);
  }
  if (damaged > kNamedSkippedEntries)
    Log::Warning("preferences: skipping " + std::to_string(damaged - kNamedSkippedEntries) +
                 " more entries that cannot be read");
  if (skipped) *skipped = damaged;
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
      // Written through FloatText, so that loading the file gives back exactly the float that was
      // saved.
      node.append_attribute("value") = FloatText(std::get<float>(value)).c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// Reports three outcomes: no file (`existed` is false), a file that cannot be read or parsed
// (`existed` without `entries`), and entries with a count of those skipped. A missing file is not
// logged here, since Load decides whether that matters.
Prefs::FileContents Prefs::ReadFile(const std::string& path) {
  FileContents contents;
  const FileRead file = ReadRegularFile(path, kMaxFileBytes);
  contents.existed = !file.Missing();
  if (!file.bytes) {
    if (contents.existed) Log::Error("preferences: " + path + " " + file.reason);
    return contents;
  }
  contents.entries = Parse(*file.bytes, &contents.skipped);
  return contents;
}

void Prefs::Load() {
  FileContents file = ReadFile(m_path);
  // A single skipped entry is enough to make the file not good, which keeps the next Save from
  // putting it in place of the last good copy.
  m_fileIsGood = file.entries && file.skipped == 0;
  if (m_fileIsGood) {
    m_entries = std::move(*file.entries);
    return;
  }
  FileContents backup = ReadFile(BackupPath());
  if (file.entries) {
    // Whole but with entries lost: what it holds stands, and what it lost comes from the last good
    // copy, which the next save keeps in place.
    m_entries = std::move(*file.entries);
    std::size_t restored = 0;
    // try_emplace adds only keys that are absent, so newer values in the main file win. If that
    // file holds a=2 and lost b, and the copy holds a=1 and b=5, the result is a=2 and b=5 with
    // one value restored.
    if (backup.entries)
      for (auto& [key, value] : *backup.entries) restored += m_entries.try_emplace(key, value).second ? 1 : 0;
    Log::Error("preferences: " + m_path + " has " + Count(file.skipped, "damaged entry", "damaged entries") +
               "; " +
               (backup.entries
                    ? Count(restored, "value", "values") + " restored from the last good copy " + BackupPath()
                    : std::string("there is no good copy to restore from")));
    return;
  }
  // The main file gave no entries at all, so the copy is taken whole. m_fileIsGood stays false,
  // and the next Save leaves that copy alone.
  if (backup.entries) {
    m_entries = std::move(*backup.entries);
    if (file.existed) {
      Log::Error("preferences: " + m_path + " is damaged; using the last good copy " + BackupPath());
    } else {
      Log::Warning("preferences: " + m_path + " is missing; using the last good copy " + BackupPath());
    }
    return;
  }
  m_entries.clear();
  // With neither file present this is a first start, and nothing is logged.
  if (file.existed || backup.existed) {
    Log::Error("preferences: " + m_path +
               " is damaged and has no good copy; starting with empty preferences");
  }
}

bool Prefs::Save() {
  // Runs before the entries are turned into text, so values the hook sets are part of this save.
  if (m_beforeSave) m_beforeSave(*this);
  const std::string text = Serialize(m_entries);
  if (text.size() > kMaxFileBytes) {
    // A file the loader would refuse must never replace one it reads.
    Log::Error("cannot save " + m_path + ": the preferences have grown past " +
               std::to_string(kMaxFileBytes) + " bytes");
    m_saveProblem = "the preferences are too large";
    return false;
  }
  SafeWriteOptions options;
  // Without a backup path the existing copy is left as it is, which matters when the main file was
  // damaged or missing at load.
  if (m_fileIsGood) options.backupPath = BackupPath();
  const SafeWriteResult written = WriteFileSafely(m_path, text, options);
  if (!written) {
    // A failed write keeps the entries in memory and m_fileIsGood unchanged, so Save can be tried
    // again.
    m_saveProblem = written.problem;
    return false;
  }
  m_saveProblem.clear();
  // What is on disk now came from Serialize, so the next Save may keep it as the backup.
  m_fileIsGood = true;
  return true;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  // There is no conversion between types: a key stored as a float yields the default here, just as
  // a missing key does.
  return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

// Replaces any earlier value under the key, including one of the other type; GetFloat then returns
// its default for that key.
void Prefs::SetInt(std::string_view key, int value) { m_entries.insert_or_assign(std::string(key), value); }
void Prefs::SetFloat(std::string_view key, float value) {
  m_entries.insert_or_assign(std::string(key), value);
}
bool Prefs::HasKey(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto it = m_entries.find(key);
  // Deleting an unknown key does nothing.
  if (it != m_entries.end()) m_entries.erase(it);
}

// The file keeps its values until the next Save.
void Prefs::DeleteAll() { m_entries.clear(); }

}  // namespace eng
