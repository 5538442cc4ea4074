#pragma once
// The friends leaderboard panel: ranked rows of friends with their scores, sliding in from below.
// Nothing in the game opens it (there is no social login); the friends come from our own file
// (friends_file.hpp), and with none it says how the list would fill.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "ui/social/friends_file.hpp"

namespace eng {
class FadeGroup;
class Label;
class Node;
}  // namespace eng
class FbFriend;

class FbField : public eng::Component {
 public:
  static constexpr float kRowStep = 104.0f;
  static constexpr float kSlide = 100.0f;

  float originalY = 0.0f;
  eng::FadeGroup* content = nullptr;
  eng::Node* gridFriends = nullptr;
  // Ranks 1, 2, 3 and every further rank.
  std::array<std::string, 4> spritePositions;
  std::array<std::string, 4> spriteFrames;
  eng::Node* btnFbLogin = nullptr;
  eng::Label* placeholder = nullptr;
  std::vector<FbFriend*> listFriends;

  void ShowUp(const std::vector<FbUserData>& friendData);
  void Hide();
  // There is no social network to log in to.
  void OnFbLogin() {}

 protected:
  void Start() override;
};

// A panel under `parent` (a canvas), hidden until ShowUp, with the "FbFriend" row pool.
FbField* BuildFbField(eng::Node& parent);
