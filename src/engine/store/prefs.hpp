#pragma once
// The key-value preference store: integers and floats under text keys, every read naming its
// default, written to disk only by an explicit Save. The file is shaped like Android's shared
// preferences:
//   <map><int name="currentlevel" value="12" /><float name="rate2" value="0.75" /></map>
// Saves go through WriteFileSafely and keep the previous file as "<path>.bak"; a missing, torn or
// damaged file is replaced on load by that last good copy (or by an empty store), with a log line.
// A whole file that lost some entries keeps what it holds and takes the lost keys from the copy;
// it never becomes the copy itself. Only regular files of up to kMaxFileBytes are read.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
 public:
  // A key holds one type at a time; writing the other type replaces it.
  using Value = std::variant<int, float>;
  using Entries = std::map<std::string, Value, std::less<>>;

  // An empty store that loads from and saves to `path`; call Load to read the file.
  explicit Prefs(std::string path);

  // The run's store at DataPath("prefs.xml"), loaded on first use.
  static Prefs& Instance();
  // Forgets the run's store and loads it again from the current data folder (tests switch
  // folders with HEXPOP_DATA_DIR and ResetDataFolder).
  static Prefs& ReloadInstance();

  // About 150,000 entries; a real store holds a few hundred.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  // Replaces the contents with the file's, falling back to "<path>.bak", then to empty.
  void Load();
  // Writes every entry to disk; false (logged) when the disk refused, the entries stay in memory.
  bool Save();
  // Why the last save failed, in words for the player ("the disk is full"); empty after a save
  // that went through.
  const std::string& SaveProblem() const { return m_saveProblem; }
  // Runs at the start of every Save, on this store: the game merges in there what another copy
  // saved meanwhile. The run's store keeps it when reloaded.
  using BeforeSave = std::function<void(Prefs&)>;
  void SetBeforeSave(BeforeSave hook) { m_beforeSave = std::move(hook); }

  // The stored value, or `defaultValue` when the key is absent or holds the other type.
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const Entries& All() const { return m_entries; }
  const std::string& Path() const { return m_path; }
  std::string BackupPath() const { return m_path + ".bak"; }

  // The file format on its own, for the loader, the fuzzer and tools. Parse returns nothing for a
  // document that is not a whole, well-formed <map>; entries it cannot read are skipped (logged,
  // the first few by name) and counted in `skipped`.
  static std::optional<Entries> Parse(std::string_view text, std::size_t* skipped = nullptr);
  static std::string Serialize(const Entries& entries);

 private:
  struct FileContents {
    bool existed = false;
    std::optional<Entries> entries;  // nothing when the file is missing, unreadable or not a whole map
    std::size_t skipped = 0;         // entries it held that could not be read
  };
  static FileContents ReadFile(const std::string& path);

  std::string m_path;
  Entries m_entries;
  // Whether the file at m_path holds good contents that a save may keep as the backup; a damaged
  // file must never push the last good copy out.
  bool m_fileIsGood = false;
  std::string m_saveProblem;
  BeforeSave m_beforeSave;
};

}  // namespace eng
