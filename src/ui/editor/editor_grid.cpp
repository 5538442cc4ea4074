/*
 * Works out row lengths and cell positions for the editors, lists the palette and names its
 * entries by key. The palette is stored under these keys and loaded tiles are looked up by them,
 * so both PaletteKey overloads must produce the same text.
 */
#include "ui/editor/editor_grid.hpp"

#include <charconv>

namespace editor {

int RowCells(int row, int columns, bool hexGrid) { return hexGrid && row % 2 != 0 ? columns - 1 : columns; }

int CellX(int row, int column, int columns, bool hexGrid, int cellSize) {
  // With 11 columns and cells of 60, column 0 sits at 60 * (0 - 5) = -300 in an even row and at 60
  // * (0 - 5 + 1) - 30 = -270 in an odd one.
  if (hexGrid && row % 2 != 0) return cellSize * (column - columns / 2 + 1) - cellSize / 2;
  return cellSize * (column - columns / 2);
}

const std::vector<PaletteEntry>& PaletteEntries() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<PaletteEntry> entries = [] {
    std::vector<PaletteEntry> out;
    const auto colourPicture = [](BubbleColor color) {
      return "bubble/" + std::string(BubbleColorName(color));
    };
    for (int c = 1; c < kBubbleColorCount; ++c) {
      const auto color = static_cast<BubbleColor>(c);
      out.push_back({BubbleType::Color, color, std::string(BubbleColorName(color)), colourPicture(color)});
    }
    for (int c = 1; c < kBubbleColorCount; ++c) {
      const auto color = static_cast<BubbleColor>(c);
      out.push_back(
          {BubbleType::ColorIce, color, std::string(BubbleColorName(color)), colourPicture(color), true});
    }
    out.push_back({BubbleType::Warp, BubbleColor::Red, "Warp", "bubble/Warp/Red"});
    for (int t = static_cast<int>(BubbleType::Target); t <= static_cast<int>(BubbleType::Fire); ++t) {
      const auto type = static_cast<BubbleType>(t);
      out.push_back({type, BubbleColor::None, std::string(BubbleTypeName(type)),
                     "bubble/" + std::string(BubbleTypeName(type))});
    }
    return out;
  }();
  return entries;
}

std::string PaletteKey(BubbleType type, BubbleColor color) {
  return std::string(BubbleTypeName(type)) + std::to_string(static_cast<int>(color));
}

std::string PaletteKey(int type, int color) {
  // Numbers from a level file may name no kind. The empty key then matches no palette entry.
  if (type < 0 || type >= kBubbleTypeCount) return {};
  return std::string(BubbleTypeName(static_cast<BubbleType>(type))) + std::to_string(color);
}

std::optional<int> ParseField(std::string_view text, int min, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "12a", "1.5" and " 7" are refused, and a number too large
  // for int arrives as an error in ec.
  if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace editor
