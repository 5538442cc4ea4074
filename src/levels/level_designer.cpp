#include "levels/level_designer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/core/random.hpp"

namespace {

// Where a level sits in its block of ten: 0 is the rest after the last block's hardest level,
// 9 the block's hardest.
int BlockStep(int number) { return (number - 1) % 10; }

// How much of the block's range of difficulty each step takes: a climb, a breather at 5, a
// climb to the block's top.
constexpr std::array<double, 10> kBlockClimb{0.0, 0.3, 0.5, 0.65, 0.8, 0.35, 0.6, 0.8, 0.9, 1.0};
// Rows added to the progression's height at each step of a block.
constexpr std::array<int, 10> kBlockRows{-2, 0, 0, 1, 2, -1, 1, 2, 3, 3};
constexpr int kMinRows = 5;
constexpr int kMaxRows = 32;

// The colours in the order levels take them; each level starts somewhere else in it, so
// neighbouring levels do not all look alike.
constexpr std::array<BubbleColor, 7> kPalette{BubbleColor::Red,    BubbleColor::Blue,   BubbleColor::Green,
                                              BubbleColor::Yellow, BubbleColor::Purple, BubbleColor::Orange,
                                              BubbleColor::Cyan};

constexpr std::array<BoardShape, 9> kShapes{BoardShape::Full,  BoardShape::Funnel,  BoardShape::Chevron,
                                            BoardShape::Waves, BoardShape::Pillars, BoardShape::Arch,
                                            BoardShape::Ring,  BoardShape::Lattice, BoardShape::Diamond};

// One kind every ten levels, each on a rest level, in the order a player can take them in:
// targets to free, then the kinds that help (bombs, fire, lightning, extra shots, the flower),
// then the warp that changes colour under the player's aim; from 101 the obstacles, the ones
// that only take shots first.
constexpr std::array<KindIntroduction, 14> kIntroductions{{{BubbleType::Target, 21},
                                                           {BubbleType::BombH, 31},
                                                           {BubbleType::Fire, 41},
                                                           {BubbleType::Lightning, 51},
                                                           {BubbleType::Plus3, 61},
                                                           {BubbleType::RainbowFlower, 71},
                                                           {BubbleType::Warp, 81},
                                                           {BubbleType::BombH3, 91},
                                                           {BubbleType::Bubble, 101},
                                                           {BubbleType::Ice, 111},
                                                           {BubbleType::Brick, 121},
                                                           {BubbleType::ColorIce, 131},
                                                           {BubbleType::MagicBrick, 141},
                                                           {BubbleType::Iron, 151}}};

std::vector<KindPlacement> KindsOf(int number, int step) {
  for (const KindIntroduction& intro : kIntroductions)
    if (intro.level == number) return {{intro.type, intro.type == BubbleType::Target ? 3 : 2, true}};
  std::vector<KindPlacement> kinds;
  std::vector<BubbleType> others;
  bool targets = false;
  for (const KindIntroduction& intro : kIntroductions) {
    if (intro.level > number) continue;
    if (intro.type == BubbleType::Target)
      targets = true;
    else
      others.push_back(intro.type);
  }
  // Every fourth level is a rescue: free the targets, more of them further into a block.
  if (targets && number % 4 == 2) kinds.push_back({BubbleType::Target, 3 + step / 3, false});
  // Most levels mix in one other kind, taken in turn so each keeps coming back.
  if (!others.empty() && step != 0)
    kinds.push_back({others[static_cast<std::size_t>(number * 7 % static_cast<int>(others.size()))],
                     1 + step / 4, false});
  return kinds;
}

int ColorsOf(int number, int step) {
  if (number <= 20) return 3;
  if (number <= 40) return step == 0 ? 3 : 4;
  if (number <= 80) return step == 0 ? 3 : (step >= 8 ? 5 : 4);
  if (number <= 130) return step == 0 ? 4 : (step >= 8 && number > 110 ? 6 : 5);
  return step == 0 ? 5 : (step >= 5 ? 6 : 5);
}

// The ways of colouring a board, tier by tier: wide bands and big patches first, small clumps
// later, where a careless shot costs more.
ColorLayout LayoutOf(int number) {
  const int pick = number * 3 + number / 10;
  if (number <= 30) {
    constexpr std::array<ColorLayout, 3> early{ColorLayout::Bands, ColorLayout::Blobs, ColorLayout::Stripes};
    return early[static_cast<std::size_t>(pick % 3)];
  }
  if (number <= 100) {
    constexpr std::array<ColorLayout, 5> middle{ColorLayout::Blobs, ColorLayout::Diagonal,
                                                ColorLayout::Stripes, ColorLayout::Scatter,
                                                ColorLayout::Bands};
    return middle[static_cast<std::size_t>(pick % 5)];
  }
  constexpr std::array<ColorLayout, 4> late{ColorLayout::Blobs, ColorLayout::Scatter, ColorLayout::Diagonal,
                                            ColorLayout::Scatter};
  return late[static_cast<std::size_t>(pick % 4)];
}

int PatchOf(int number, int step) {
  const int base = number <= 40 ? 5 : number <= 100 ? 4 : 3;
  return std::max(2, base - (step >= 8 ? 1 : 0));
}

struct Grid {
  int rows = 0;
  int columns = 0;
  int Width(int row) const { return row % 2 == 0 ? columns : columns - 1; }
  // Across the board, in cells: odd rows sit half a cell to the right.
  double X(int row, int column) const { return column + (row % 2 == 0 ? 0.0 : 0.5); }
  double Middle() const { return (columns - 1) / 2.0; }
  // The cell at the same height on the other side of the middle.
  int Mirror(int row, int column) const { return Width(row) - 1 - column; }
};

bool InShape(BoardShape shape, const Grid& grid, int row, int column, double phase) {
  const double u = (grid.X(row, column) - grid.Middle()) / (grid.Middle() + 0.5);
  const double v = grid.rows > 1 ? static_cast<double>(row) / (grid.rows - 1) : 0.0;
  const double side = std::abs(u);
  switch (shape) {
    case BoardShape::Full:
      return true;
    case BoardShape::Funnel:
      return side <= 1.0 - 0.75 * v;
    case BoardShape::Chevron:
      return v <= 0.45 + 0.55 * side;
    case BoardShape::Waves:
      return v <= 0.7 + 0.3 * std::cos(u * 6.283185307179586 + phase);
    case BoardShape::Pillars:
      return row < 2 || static_cast<int>(std::floor((u + 1.0) * 3.5)) % 2 == 0;
    case BoardShape::Arch:
      return v <= 0.45 || side >= 0.5;
    case BoardShape::Ring: {
      const double a = u / 0.5;
      const double b = (v - 0.6) / 0.28;
      return a * a + b * b >= 1.0;
    }
    case BoardShape::Lattice:
      return !(row % 3 == 2 && (column + row / 3) % 3 == 1);
    case BoardShape::Diamond:
      return row == 0 || side <= 0.3 + 1.4 * std::min(v, 1.0 - v);
  }
  return true;
}

// Cells touching `row`, `column` on the hex grid (odd rows sit half a cell to the right).
template <typename F>
void ForEachNeighbor(const Grid& grid, int row, int column, F&& visit) {
  const int lean = row % 2 == 0 ? -1 : 0;
  const std::array<std::pair<int, int>, 6> around{{{row, column - 1},
                                                   {row, column + 1},
                                                   {row - 1, column + lean},
                                                   {row - 1, column + lean + 1},
                                                   {row + 1, column + lean},
                                                   {row + 1, column + lean + 1}}};
  for (const auto& [r, c] : around)
    if (r >= 0 && r < grid.rows && c >= 0 && c < grid.Width(r)) visit(r, c);
}

using Cells = std::vector<std::vector<int>>;  // colour index per cell, -1 for empty

// Keeps only what hangs: cells joined to the top row, so nothing falls the moment play starts.
void KeepHanging(const Grid& grid, Cells& cells) {
  std::vector<std::vector<bool>> joined(static_cast<std::size_t>(grid.rows),
                                        std::vector<bool>(static_cast<std::size_t>(grid.columns), false));
  std::vector<std::pair<int, int>> open;
  for (int c = 0; c < grid.Width(0); ++c)
    if (cells[0][static_cast<std::size_t>(c)] >= 0) {
      joined[0][static_cast<std::size_t>(c)] = true;
      open.push_back({0, c});
    }
  while (!open.empty()) {
    const auto [row, column] = open.back();
    open.pop_back();
    ForEachNeighbor(grid, row, column, [&](int r, int c) {
      auto seen = joined[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (seen || cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] < 0) return;
      seen = true;
      open.push_back({r, c});
    });
  }
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.Width(r); ++c)
      if (!joined[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
        cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = -1;
}

// A layout cuts the board into small regions; each region gets one colour, never that of a
// region it touches, so no colour runs further than its region and a shot clears a patch, not
// a row or a whole column. Regions are cut on the left half and mirrored, so boards are
// symmetric as a designer would draw them.
using Region = std::pair<int, int>;

Region RegionOf(const LevelRecipe& recipe, const Grid& grid, int row, int column,
                const std::vector<std::pair<double, double>>& centres) {
  const double x = std::min(grid.X(row, column), 2.0 * grid.Middle() - grid.X(row, column));
  const auto floorOf = [](double value) { return static_cast<int>(std::floor(value)); };
  const int band = recipe.patch >= 6 ? 2 : 1;
  switch (recipe.layout) {
    case ColorLayout::Bands: {
      const int course = row / band;
      const double length = recipe.patch >= 4 ? 3.0 : 2.0;
      return {course, floorOf((x + (course % 2 == 0 ? 0.0 : length / 2.0)) / length)};
    }
    case ColorLayout::Stripes: {
      const int stripe = floorOf(x / 2.0);
      const int height = std::max(2, recipe.patch / 2);
      return {stripe, (row + (stripe % 2 == 0 ? 0 : height / 2)) / height};
    }
    case ColorLayout::Diagonal:
      return {floorOf((x + row * 0.5) / 2.0), row / std::max(2, recipe.patch / 2)};
    case ColorLayout::Blobs:
    case ColorLayout::Scatter: {
      int nearest = 0;
      double best = 1e9;
      for (std::size_t i = 0; i < centres.size(); ++i) {
        const double dx = x - centres[i].first;
        const double dy = (row - centres[i].second) * 0.87;  // rows lie closer than columns
        if (dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          nearest = static_cast<int>(i);
        }
      }
      return {nearest, 0};
    }
  }
  return {0, 0};
}

void Paint(const Grid& grid, const LevelRecipe& recipe, int filled, eng::Random& random, Cells& cells) {
  // Blobs and clumps grow around centres on the left half: about `patch` bubbles each.
  std::vector<std::pair<double, double>> centres;
  const int count = std::max(recipe.colors, filled / std::max(1, 2 * recipe.patch) + 1);
  // Blobs are spread evenly and shaken a little; clumps are shaken hard, so their sizes vary more.
  const float shake = recipe.layout == ColorLayout::Scatter ? 0.45f : 0.25f;
  const int across =
      std::max(1, static_cast<int>(std::round(std::sqrt(count * (grid.Middle() + 1) / grid.rows))));
  const int down = (count + across - 1) / across;
  const double cellX = (grid.Middle() + 1.0) / across;
  const double cellY = static_cast<double>(grid.rows) / down;
  for (int i = 0; i < count; ++i)
    centres.push_back({(i % across + 0.5 + random.Range(-shake, shake)) * cellX,
                       (i / across + 0.5 + random.Range(-shake, shake)) * cellY});
  std::map<Region, int> ids;
  std::vector<std::vector<int>> regionOf(static_cast<std::size_t>(grid.rows),
                                         std::vector<int>(static_cast<std::size_t>(grid.columns), -1));
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.Width(r); ++c) {
      if (cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] < 0) continue;
      const auto [it, added] =
          ids.try_emplace(RegionOf(recipe, grid, r, c, centres), static_cast<int>(ids.size()));
      regionOf[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = it->second;
    }
  const std::size_t regions = ids.size();
  std::vector<std::vector<int>> touching(regions);
  std::vector<int> order;  // regions by their first cell, top to bottom
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.Width(r); ++c) {
      const int here = regionOf[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (here < 0) continue;
      if (std::find(order.begin(), order.end(), here) == order.end()) order.push_back(here);
      ForEachNeighbor(grid, r, c, [&](int nr, int nc) {
        const int there = regionOf[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
        if (there >= 0 && there != here) touching[static_cast<std::size_t>(here)].push_back(there);
      });
    }
  std::vector<int> colorOf(regions, -1);
  std::vector<int> used(static_cast<std::size_t>(recipe.colors), 0);
  for (const int region : order) {
    std::vector<int> allowed;
    for (int k = 0; k < recipe.colors; ++k) {
      const auto& around = touching[static_cast<std::size_t>(region)];
      if (std::none_of(around.begin(), around.end(),
                       [&](int other) { return colorOf[static_cast<std::size_t>(other)] == k; }))
        allowed.push_back(k);
    }
    if (allowed.empty())
      for (int k = 0; k < recipe.colors; ++k) allowed.push_back(k);
    // The least used of the allowed colours, ties broken at random, so every colour shows.
    int pick = allowed[static_cast<std::size_t>(random.Range(0, static_cast<int>(allowed.size())))];
    for (const int k : allowed)
      if (used[static_cast<std::size_t>(k)] < used[static_cast<std::size_t>(pick)]) pick = k;
    colorOf[static_cast<std::size_t>(region)] = pick;
    ++used[static_cast<std::size_t>(pick)];
  }
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.Width(r); ++c) {
      const int region = regionOf[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (region >= 0)
        cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            colorOf[static_cast<std::size_t>(region)];
    }
}

// Puts the recipe's kinds in place of colour bubbles: low ones among the two lowest rows, the
// rest anywhere below the top third, so the top rows the board hangs from stay colour.
void PlaceKinds(const LevelRecipe& recipe, XMLLevel& level, eng::Random& random) {
  for (const KindPlacement& kind : recipe.kinds) {
    const int fromRow = kind.low ? level.Rows - 2 : level.Rows / 3;
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < level.Tiles.size(); ++i)
      if (level.Tiles[i].X >= fromRow && level.Tiles[i].ID == static_cast<int>(BubbleType::Color))
        free.push_back(i);
    for (int placed = 0; placed < kind.count && !free.empty(); ++placed) {
      const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())));
      XMLTile& tile = level.Tiles[free[pick]];
      tile.ID = static_cast<int>(kind.type);
      // Only colour and colour-ice tiles take the file's colour (a warp draws its own): colour
      // ice keeps the colour of the bubble it replaces.
      if (kind.type != BubbleType::ColorIce) tile.Color = 0;
      free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
}

}  // namespace

std::span<const KindIntroduction> IntroducedKinds() { return kIntroductions; }

LevelRecipe RecipeOf(int number) {
  const int step = BlockStep(number);
  LevelRecipe recipe;
  recipe.rows =
      std::clamp(6 + (number - kFirstDesignedLevel) / 7 + kBlockRows[static_cast<std::size_t>(step)],
                 kMinRows, kMaxRows);
  recipe.colors = ColorsOf(number, step);
  recipe.shape = kShapes[static_cast<std::size_t>((number + number / 10) % static_cast<int>(kShapes.size()))];
  recipe.layout = LayoutOf(number);
  recipe.patch = PatchOf(number, step);
  recipe.kinds = KindsOf(number, step);
  return recipe;
}

XMLLevel DesignLevel(int number) {
  const LevelRecipe recipe = RecipeOf(number);
  // Each level draws from a stream of its own, so changing one level's recipe changes no other.
  eng::Random random(0x5eed0000ull + static_cast<std::uint64_t>(number));
  const Grid grid{recipe.rows, kDesignedColumns};
  const double phase = random.Range(0.0f, 6.2831853f);
  Cells cells(static_cast<std::size_t>(grid.rows),
              std::vector<int>(static_cast<std::size_t>(grid.columns), -1));
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.Width(r); ++c)
      if (InShape(recipe.shape, grid, r, c, phase))
        cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 0;
  KeepHanging(grid, cells);
  int filled = 0;
  for (const auto& row : cells) filled += static_cast<int>(std::count(row.begin(), row.end(), 0));
  Paint(grid, recipe, filled, random, cells);

  XMLLevel level;
  level.Rows = grid.rows;
  level.Columns = grid.columns;
  const int first = number % static_cast<int>(kPalette.size());
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.Width(r); ++c) {
      const int k = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (k < 0) continue;
      const BubbleColor color =
          kPalette[static_cast<std::size_t>((first + k) % static_cast<int>(kPalette.size()))];
      level.Tiles.push_back({static_cast<int>(BubbleType::Color), static_cast<int>(color), r, c});
    }
  // A shape can leave the last rows empty; the board ends at its lowest bubble.
  if (!level.Tiles.empty()) level.Rows = level.Tiles.back().X + 1;
  PlaceKinds(recipe, level, random);
  const int bubbles = static_cast<int>(level.Tiles.size());
  level.TotalBalls = bubbles / 2 + 10;
  level.RatingScores = std::vector<int>{bubbles * 50, bubbles * 80, bubbles * 110};
  return level;
}

std::string_view ShapeName(BoardShape shape) {
  switch (shape) {
    case BoardShape::Full:
      return "full";
    case BoardShape::Funnel:
      return "funnel";
    case BoardShape::Chevron:
      return "chevron";
    case BoardShape::Waves:
      return "waves";
    case BoardShape::Pillars:
      return "pillars";
    case BoardShape::Arch:
      return "arch";
    case BoardShape::Ring:
      return "ring";
    case BoardShape::Lattice:
      return "lattice";
    case BoardShape::Diamond:
      return "diamond";
  }
  return "?";
}

std::string_view LayoutName(ColorLayout layout) {
  switch (layout) {
    case ColorLayout::Bands:
      return "bands";
    case ColorLayout::Stripes:
      return "stripes";
    case ColorLayout::Diagonal:
      return "diagonal";
    case ColorLayout::Blobs:
      return "blobs";
    case ColorLayout::Scatter:
      return "scatter";
  }
  return "?";
}

double TargetWinRate(int number) {
  // The first levels teach aiming and swapping: nearly everyone should pass them.
  if (number <= 2) return 0.85;
  const double block = static_cast<double>(std::clamp((number - 1) / 10, 0, 29)) / 29.0;
  const double rest = 0.82 - 0.22 * block;
  const double hardest = 0.48 - 0.16 * block;
  const double rate = rest - (rest - hardest) * kBlockClimb[static_cast<std::size_t>(BlockStep(number))];
  return std::max(rate, kTargetWinRateLow);
}
