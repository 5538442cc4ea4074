/*
 * Turns the bots' per-level results into a CSV table, a Markdown table and a PNG chart. Each
 * output walks the rows in the order given and takes its averages from the row's own methods,
 * which give 0 when there were no plays or no wins, so such a level prints zeros instead of
 * dividing by zero. The outputs share no state, and only the chart writes to disk.
 */
#include "app/difficulty_report.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/render/paint/canvas.hpp"
#include "engine/render/paint/png.hpp"
#include "engine/render/paint/text_image.hpp"

namespace {

// Rounds to a fixed number of places, so 0.12345 with 3 gives "0.123". Text beyond 31 characters
// would be cut off, far longer than a rate or mean needs.
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kLeft = 90.0f;
constexpr float kRight = 40.0f;
constexpr float kTop = 60.0f;
constexpr float kBottom = 70.0f;

}  // namespace

std::string DifficultyCsv(const std::vector<LevelDifficulty>& rows) {
  // The column names must stay in the order in which the loop appends the values. Here the win
  // rate is a fraction: 150 wins in 200 plays gives 0.750.
  std::string csv =
      "level,shots,plays,noisy_wins,noisy_win_rate,mean_shots_to_spare,mean_stars,careful_wins,careful_shots_"
      "to_spare\n";
  for (const LevelDifficulty& row : rows)
    csv += std::to_string(row.level) + "," + std::to_string(row.shots) + "," + std::to_string(row.plays) +
           "," + std::to_string(row.wins) + "," + Fixed(row.WinRate(), 3) + "," +
           Fixed(row.MeanToSpare(), 2) + "," + Fixed(row.MeanStars(), 2) + "," +
           (row.carefulWins ? "1" : "0") + "," + std::to_string(row.carefulToSpare) + "\n";
  return csv;
}

std::string DifficultyMarkdown(const std::vector<LevelDifficulty>& rows) {
  std::string md =
      "| Level | Shots | Noisy win rate | Shots to spare (wins) | Stars (wins) | Careful player |\n"
      "|---:|---:|---:|---:|---:|:---|\n";
  // The win rate becomes a percentage beside its raw counts: 150 wins in 200 plays reads "75.0 %
  // (150/200)".
  for (const LevelDifficulty& row : rows)
    md += "| " + std::to_string(row.level) + " | " + std::to_string(row.shots) + " | " +
          Fixed(100.0 * row.WinRate(), 1) + " % (" + std::to_string(row.wins) + "/" +
          std::to_string(row.plays) + ") | " + Fixed(row.MeanToSpare(), 1) + " | " +
          Fixed(row.MeanStars(), 2) + " | " +
          (row.carefulWins ? "wins, " + std::to_string(row.carefulToSpare) + " to spare"
                           : std::string("loses")) +
          " |\n";
  return md;
}

bool SaveDifficultyPlot(const std::vector<LevelDifficulty>& rows, const std::string& path) {
  using eng::Color;
  using eng::Paint;
  using eng::Vec2;
  eng::Canvas canvas(kWidth, kHeight);
  canvas.FillAll(Paint::Solid(Color::White()));
  // The margins leave a plot area of 830 by 410 pixels.
  const float plotW = kWidth - kLeft - kRight;
  const float plotH = kHeight - kTop - kBottom;
  const Color grid = Color::RGBA8(220, 220, 228);
  const Color ink = Color::RGBA8(40, 40, 48);
  const Color rate = Color::RGBA8(30, 110, 220);
  const Color starBar = Color::RGBA8(250, 190, 40);
  // If the font cannot be opened, the labels are skipped and the chart is still drawn and saved.
  const std::optional<eng::TextRasterizer> text = eng::TextRasterizer::Open(kFont, 16);
  auto label = [&](const std::string& words, float x, float y, Color color) {
    if (!text) return;
    const eng::Image image = text->Render(words, color);
    canvas.DrawImage(image, x, y, static_cast<float>(image.Width()), static_cast<float>(image.Height()));
  };
  // Win rate from 0 % at the bottom to 100 % at the top, every 25 %; the stars (0 to 3) share it.
  for (int i = 0; i <= 4; ++i) {
    // y grows downwards, so the share is taken from 1: 0 % lands at 470 and 100 % at 60.
    const float y = kTop + plotH * (1.0f - static_cast<float>(i) / 4.0f);
    canvas.Fill(eng::Segment{{kLeft, y}, {kLeft + plotW, y}, 1.5f}, Paint::Solid(grid));
    label(std::to_string(i * 25) + " %", 20.0f, y - 10.0f, ink);
  }
  // At least one slot, so an empty report does not divide by zero and still gets its grid and
  // axes.
  const std::size_t n = std::max<std::size_t>(rows.size(), 1);
  const float slot = plotW / static_cast<float>(n);
  std::vector<Vec2> curve;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Centre of the level's slot: with 10 rows a slot is 83 wide and the first centre is at 131.5.
    const float x = kLeft + slot * (static_cast<float>(i) + 0.5f);
    // Three stars fill the plot's height, so a mean of 1.5 gives a bar of 205 pixels.
    const float barH = plotH * static_cast<float>(rows[i].MeanStars() / 3.0);
    canvas.Fill(eng::RoundRect::Box(x - slot * 0.3f, kTop + plotH - barH, slot * 0.6f, barH, 3.0f),
                Paint::Solid(starBar), {.opacity = 0.6f});
    curve.push_back({x, kTop + plotH * (1.0f - static_cast<float>(rows[i].WinRate()))});
    // Past 40 rows only level numbers divisible by ten are written, which keeps the labels apart.
    if (rows.size() <= 40 || rows[i].level % 10 == 0)
      label(std::to_string(rows[i].level), x - 8.0f, kTop + plotH + 8.0f, ink);
    // A red dot just above the axis marks a level the careful player lost.
    if (!rows[i].carefulWins)
      canvas.Fill(eng::Circle{{x, kTop + plotH - 8.0f}, 6.0f}, Paint::Solid(Color::RGBA8(210, 40, 40)));
  }
  // A line needs two points; a single level shows only as its dot. Drawing after the bars keeps
  // the curve on top.
  if (curve.size() > 1) canvas.Fill(eng::Polyline{curve, 4.0f}, Paint::Solid(rate));
  for (const Vec2 point : curve) canvas.Fill(eng::Circle{point, 6.0f}, Paint::Solid(rate));
  canvas.Fill(eng::Segment{{kLeft, kTop}, {kLeft, kTop + plotH}, 2.0f}, Paint::Solid(ink));
  canvas.Fill(eng::Segment{{kLeft, kTop + plotH}, {kLeft + plotW, kTop + plotH}, 2.0f}, Paint::Solid(ink));
  label("Noisy player's win rate per level (line); mean stars of a win, 0 to 3 (bars)", kLeft, 18.0f, ink);
  label("level", kLeft + plotW * 0.5f - 20.0f, kHeight - 32.0f, ink);
  return eng::SavePng(canvas.ToImage(), path);
}
