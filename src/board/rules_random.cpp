/*
 * Creates the stream on the first call; later calls share its state.
 */
#include "board/rules_random.hpp"

eng::Random& RulesRandom() {
  static eng::Random random;
  return random;
}
