#pragma once
// The friends panel's data: a local file of ours, "friends.json" in the data folder, since the
// game has no social login. Read bounded (a regular file of at most kMaxBytes), every problem
// a value with a log line: the panel then shows its placeholder.
//   {"friends": [{"name": "Anna", "score": 1234567}, ...]}
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One friend. `TexAvatar` names a picture; none keeps the row's default avatar.
struct FbUserData {
  std::string Name;
  int Score = 0;
  std::optional<std::string> TexAvatar;
  bool operator==(const FbUserData&) const = default;
};

struct FriendsRead {
  std::vector<FbUserData> friends;
  std::optional<std::string> error;  // why nothing (or not everything) was read; none for no file
};

inline constexpr std::size_t kMaxFriendsFileBytes = 64 * 1024;
inline constexpr std::size_t kMaxFriends = 100;
inline constexpr std::size_t kMaxFriendNameBytes = 40;

FriendsRead ReadFriendsFile(const std::string& path);
// The friends of "friends.json" in the data folder.
FriendsRead ReadFriends();

// A score as the panel shows it: thousands grouped by "." (1234567 -> "1.234.567").
std::string FormatFriendScore(int score);
