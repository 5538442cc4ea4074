/*
 * Lays the whole art library out on one image for checking by eye: a sample board at the top, then
 * a grid with each picture over a checkerboard and its name beneath. WriteContactSheet builds the
 * sheet through MakeContactSheet and saves it as a PNG. The library is only read, and the order of
 * its names decides where each picture lands.
 */
#include "art/contact_sheet.hpp"

#include <algorithm>
#include <cmath>

#include "art/kit.hpp"
#include "engine/core/log.hpp"
#include "engine/render/paint/canvas.hpp"
#include "engine/render/paint/png.hpp"
#include "engine/render/paint/text_image.hpp"

namespace art {
namespace {

constexpr int kColumns = 10;
// The picture area only; a grid row is kCell + kLabel = 172 pixels high.
constexpr int kCell = 150;
constexpr int kLabel = 22;
constexpr int kPad = 8;
constexpr int kPreviewHeight = 560;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void Checkerboard(eng::Canvas& canvas, float x, float y, float w, float h) {
  const eng::Color light{0.78f, 0.79f, 0.82f, 1}, dark{0.62f, 0.63f, 0.67f, 1};
  const int tile = 10;
  for (int ty = 0; ty * tile < h; ++ty) {
    for (int tx = 0; tx * tile < w; ++tx) {
      // Trims the last tiles to the area: a 134 pixel box ends in a 4 pixel tile.
      const float tw = std::min<float>(tile, w - tx * tile), th = std::min<float>(tile, h - ty * tile);
      canvas.Fill(eng::RoundRect::Box(x + tx * tile, y + ty * tile, tw, th, 0),
                  eng::Paint::Solid((tx + ty) % 2 ? dark : light));
    }
  }
}

// Bubbles at their in-game size (64 reference pixels) in hexagonal rows over a game background:
// colour bubbles (some in ice shells), then every other board kind, then the special balls.
void DrawBoardPreview(const ArtLibrary& library, eng::Canvas& sheet) {
  const float width = static_cast<float>(sheet.Width());
  if (const Picture* bg = library.Find("bg/game/0")) {
    // At 1500 pixels wide the background would be about 2667 high. Its own canvas crops it to the
    // preview strip.
    eng::Canvas backdrop(sheet.Width(), kPreviewHeight);
    backdrop.DrawImage(bg->image, 0, 0, width, width * 1280.0f / 720.0f);
    sheet.Draw(backdrop, {});
  }
  std::vector<const eng::Image*> others;
  for (std::string_view name : library.Names()) {
    const bool colour = name.starts_with("bubble/") && ColourIndex(name.substr(7)) >= 0;
    if ((name.starts_with("bubble/") && !colour && name != "bubble/ColorIce/shell") ||
        name.starts_with("ball/")) {
      // Borrowed pointers, valid while the library is unchanged.
      others.push_back(&library.Find(name)->image);
    }
  }
  const Picture* shell = library.Find("bubble/ColorIce/shell");
  const float cell = 64.0f;
  std::size_t next = 0;
  for (int row = 0; row < 8; ++row) {
    // Odd rows hold one bubble fewer and shift by half a cell, so both kinds fit within 720
    // pixels.
    const int count = row % 2 == 0 ? 11 : 10;
    for (int col = 0; col < count; ++col) {
      const float x = 16.0f + col * cell + (row % 2) * cell * 0.5f;
      // 0.866 is about half the square root of 3, the row spacing at which touching circles nest.
      const float y = 16.0f + row * cell * 0.866f;
      if (row < 4) {
        const int colour = (col / 2 + row) % 7;
        if (const Picture* bubble = library.Find("bubble/" + std::string(kColourNames[colour]))) {
          sheet.DrawImage(bubble->image, x, y, cell, cell);
          if (shell && (row * 11 + col) % 9 == 4) sheet.DrawImage(shell->image, x, y, cell, cell);
        }
      } else if (next < others.size()) {
        // The lower four rows have 42 places; pictures beyond that are left out here but still
        // appear in the grid.
        sheet.DrawImage(*others[next++], x, y, cell, cell);
      }
    }
  }
}

}  // namespace

eng::Image MakeContactSheet(const ArtLibrary& library) {
  const std::vector<std::string_view> names = library.Names();
  // Rounds up, so 101 names give 11 rows.
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * kCell;
  eng::Canvas sheet(width, kPreviewHeight + rows * (kCell + kLabel));
  sheet.FillAll(eng::Paint::Solid({0.16f, 0.17f, 0.21f, 1}));
  DrawBoardPreview(library, sheet);

  // Without a font the sheet is still made, just without labels.
  const auto font = eng::TextRasterizer::Open(kFont, 12);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const float x = static_cast<float>(static_cast<int>(i) % kColumns * kCell);
    const float y = static_cast<float>(kPreviewHeight + static_cast<int>(i) / kColumns * (kCell + kLabel));
    const float box = kCell - 2 * kPad;
    Checkerboard(sheet, x + kPad, y + kPad, box, box);
    const eng::Image& image = library.Find(names[i])->image;
    // An empty picture keeps its checkerboard and label, so the gap is easy to spot.
    if (!image.Empty()) {
      // Fit inside the box keeping the aspect; small pictures are not blown up past 2x.
      const float scale = std::min({box / image.Width(), box / image.Height(), 2.0f});
      // A 128 pixel bubble grows to the full 134, while a 32 pixel dot stops at 64.
      const float w = image.Width() * scale, h = image.Height() * scale;
      sheet.DrawImage(image, x + kPad + (box - w) * 0.5f, y + kPad + (box - h) * 0.5f, w, h);
    }
    if (font) {
      const eng::Image label = font->Render(std::string(names[i]), eng::Color::White());
      // Long names are squeezed to 146 pixels, and the height shrinks in step. The max below
      // avoids dividing by a zero width.
      const float lw = std::min<float>(label.Width(), kCell - 4);
      sheet.DrawImage(label, x + (kCell - lw) * 0.5f, y + kCell - 2, lw,
                      label.Height() * lw / std::max(1, label.Width()));
    }
  }
  return sheet.ToImage();
}

// Success is logged here; on failure the caller learns of it through the result.
bool WriteContactSheet(const ArtLibrary& library, const std::string& path) {
  const bool ok = eng::SavePng(MakeContactSheet(library), path);
  if (ok) eng::Log::Info("art contact sheet written to " + path);
  return ok;
}

}  // namespace art
