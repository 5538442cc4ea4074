// The praise a shot earns for what it popped.
#include "rules/praise.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Praise, FollowsThePopsOfTheShot) {
  // The rows sit on both sides of each step, 5 and 6, 9 and 10, 14 and 15, 19 and 20, so a bound
  // that is off by one fails.
  const struct {
    int popped;
    const char* text;  // "" none, "*" confetti
  } table[] = {{5, ""},          {6, "Cool"},      {9, "Cool"}, {10, "Great!"}, {14, "Great!"},
               {15, "Awesome!"}, {19, "Awesome!"}, {20, "*"},   {45, "*"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.popped);
    const std::optional<GameEvent> praise = PraiseFor(row.popped);
    // Stays empty when there is no event, as for 5 pops.
    std::string shown;
    if (praise && std::holds_alternative<events::Confetti>(*praise)) shown = "*";
    if (praise && std::holds_alternative<events::Praise>(*praise))
      shown = std::get<events::Praise>(*praise).text;
    EXPECT_EQ(shown, row.text);
  }
}

}  // namespace
