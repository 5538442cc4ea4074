/*
 * Joins row and column with a dash; kOffBoardCell gives "-1000--1000".
 */
#include "board/cell.hpp"

std::string CellKeyText(int row, int column) {
  std::string key = std::to_string(row);
  key += '-';
  key += std::to_string(column);
  return key;
}
