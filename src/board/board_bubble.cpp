/*
 * Drops the cached key text whenever the cell changes and rebuilds it on demand.
 */
#include "board/board_bubble.hpp"

void BoardBubble::SetUpPos(Cell location) {
  m_locationKey.clear();
  m_matrixPosition = location;
}

const std::string& BoardBubble::LocationKey() const {
  if (m_locationKey.empty()) m_locationKey = CellKeyText(m_matrixPosition);
  return m_locationKey;
}
