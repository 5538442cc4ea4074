/*
 * Turns a JSON file into a bounded list of friends and formats their scores. A file that is bad as
 * a whole gives an empty list with a reason, while a bad entry is counted and passed over, so the
 * good ones around it survive. The reason travels in the result and also goes to the log.
 */
#include "ui/social/friends_file.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/data_folder.hpp"
#include "engine/core/file_access.hpp"
#include "engine/core/log.hpp"

namespace {
// At most `bytes` bytes of `text`, never cutting a UTF-8 character in two.
std::string Shortened(std::string text, std::size_t bytes) {
  // Past this return text[bytes] exists, which the loop below needs. With a limit of 40 and a
  // two-byte character at 39 and 40, the loop steps back to 39.
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

FriendsRead Failed(const std::string& path, const std::string& why) {
  eng::Log::Warning("friends: " + path + " " + why + "; the panel shows no friends");
  return {{}, why};
}
}  // namespace

FriendsRead ReadFriendsFile(const std::string& path) {
  const eng::FileRead file = eng::ReadRegularFile(path, kMaxFriendsFileBytes);
  // Having no file is normal and gives no error or log line, so this comes before the check for a
  // failed read.
  if (file.Missing()) return {};
  if (!file.bytes) return Failed(path, file.reason);
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception.
  const nlohmann::json doc = nlohmann::json::parse(*file.bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("friends") || !doc["friends"].is_array())
    return Failed(path, "is not a friends list ({\"friends\": [...]})");
  FriendsRead read;
  std::size_t skipped = 0;
  for (const nlohmann::json& entry : doc["friends"]) {
    // Entries past the limit count as skipped even if well formed: 103 good ones give 100 friends
    // and 3 skipped.
    if (read.friends.size() == kMaxFriends) {
      ++skipped;
      continue;
    }
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto score = entry.is_object() ? entry.find("score") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string() || score == entry.end() ||
        !score->is_number_integer()) {
      ++skipped;
      continue;
    }
    FbUserData data;
    data.Name = Shortened(name->get<std::string>(), kMaxFriendNameBytes);
    const std::int64_t value = score->get<std::int64_t>();
    // Clamped to what an int holds: -5 becomes 0, and 3000000000 becomes 2147483647 with a 32-bit
    // int.
    data.Score = value < 0                                 ? 0
                 : value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                           : static_cast<int>(value);
    read.friends.push_back(std::move(data));
  }
  if (skipped > 0) {
    read.error = std::to_string(skipped) + " entries skipped (no name and whole score, or past " +
                 std::to_string(kMaxFriends) + ")";
    eng::Log::Warning("friends: " + path + ": " + *read.error);
  }
  return read;
}

FriendsRead ReadFriends() { return ReadFriendsFile(eng::DataPath("friends.json")); }

std::string FormatFriendScore(int score) {
  // Widened first, because the lowest int has no positive counterpart in int.
  const std::int64_t value = score;
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right, so a dot never shifts the places still to come: 1234567 gets one at 4,
  // then one at 1. Three digits start at 0 and get none.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ".");
  return value < 0 ? "-" + digits : digits;
}
