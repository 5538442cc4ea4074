/*
 * Walks a table sorted from the highest count down and stops at the first row the shot reaches, so
 * a shot earns one event at most: 12 pops miss 20 and 15 and give "Great!".
 */
#include "rules/praise.hpp"

namespace {
struct Praise {
  int atLeast;
  std::string_view text;  // empty: confetti
  Rgba8 color;
};
// Best first.
constexpr Praise kPraise[] = {{20, {}, {}},
                              {15, "Awesome!", Rgba8{255, 140, 0, 255}},
                              {10, "Great!", Rgba8{88, 171, 19, 255}},
                              {6, "Cool", Rgba8{0, 170, 255, 255}}};
}  // namespace

std::optional<GameEvent> PraiseFor(int poppedInShot) {
  for (const Praise& praise : kPraise) {
    if (poppedInShot < praise.atLeast) continue;
    if (praise.text.empty()) return GameEvent{events::Confetti{}};
    return GameEvent{events::Praise{praise.text, praise.color}};
  }
  return std::nullopt;
}
