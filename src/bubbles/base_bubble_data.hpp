#pragma once
// The data record of one bubble: its cell, colour and kind. Every pooled bubble gets a fresh
// (all zero) record when it is spawned, so nothing of a previous life leaks through it.
#include "board/bubble_types.hpp"
#include "board/cell.hpp"
#include "bubbles/base_entity_data.hpp"

struct BaseBubbleData : BaseEntityData {
  Cell MatrixPosition{};
  BubbleColor Color = BubbleColor::None;
  BubbleType Type = BubbleType::Target;

  // Two records are the same bubble when they name the same cell and the same kind.
  bool operator==(const BaseBubbleData& other) const {
    return MatrixPosition == other.MatrixPosition && Type == other.Type;
  }
};
