#pragma once
// One row of the friends panel: rank, avatar, name and score on a frame that marks the rank.
// Rows are pooled ("FbFriend") and set up afresh each time the panel shows.
#include <string>

#include "engine/core/component.hpp"
#include "ui/social/friends_file.hpp"

namespace eng {
class Label;
class Node;
class UiImage;
}  // namespace eng

class FbFriend : public eng::Component {
 public:
  static constexpr const char* kPoolName = "FbFriend";
  static constexpr const char* kDefaultAvatar = "ui/icon/target";

  eng::UiImage* avatar = nullptr;
  eng::UiImage* frame = nullptr;
  eng::UiImage* position = nullptr;
  eng::Label* txtPosition = nullptr;
  eng::Label* txtName = nullptr;
  eng::Label* txtScore = nullptr;

  void SetUp(const FbUserData& userData, const std::string& sprtFrame, const std::string& sprtPos, int pos);
};

// Builds a row under `root` (a pool's fresh copy).
void BuildFbFriend(eng::Node& root);
