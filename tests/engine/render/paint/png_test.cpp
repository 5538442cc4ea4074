/*
 * Saves a painted image as PNG, reads it back through SDL_image and compares the two byte for
 * byte, and checks that rendered text has visible pixels. Failing saves and font loads must return
 * false or an empty optional and leave an error in the log, which a LogCapture made before those
 * calls picks up.
 */
#include "engine/render/paint/png.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/paint/canvas.hpp"
#include "engine/render/paint/text_image.hpp"

namespace eng {
namespace {

TEST(Png, SavedFileReadsBackWithTheSamePixels) {
  Canvas canvas(40, 30);
  // Inside the circle the alpha falls from about 230 at x = 8 to about 153 at x = 32, so the file
  // has to keep partial alpha.
  canvas.Fill(
      Circle{{20, 15}, 12},
      Paint::Linear({0, 0}, {40, 0}, {{0, Color::RGBA8(255, 0, 0)}, {1, Color::RGBA8(0, 0, 255, 128)}}));
  const Image image = canvas.ToImage();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "hexpop_png_test.png";
  ASSERT_TRUE(SavePng(image, path.string()));

  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 names a byte order, red first in memory on either endianness, so the bytes below can be
  // read as Rgba8 whatever format the loader chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, 40);
  ASSERT_EQ(rgba->h, 30);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Rows are pitch bytes apart, which may be more than 40 * 4.
      const std::uint8_t* p = bytes + y * rgba->pitch + x * 4;
      ASSERT_EQ((Rgba8{p[0], p[1], p[2], p[3]}), image.At(x, y)) << x << "," << y;
    }
  }
  SDL_FreeSurface(rgba);
  std::filesystem::remove(path);
}

TEST(Png, FailuresAreReportedNotThrown) {
  LogCapture log;
  EXPECT_FALSE(SavePng(Image{}, "/tmp/never.png"));
  Canvas canvas(4, 4);
  canvas.FillAll(Paint::Solid(Color::White()));
  EXPECT_FALSE(SavePng(canvas.ToImage(), "/nonexistent-folder/x.png"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "empty image"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "/nonexistent-folder/x.png"));
}

TEST(TextRasterizer, DrawsInkOrReportsAMissingFont) {
  const auto font = TextRasterizer::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 20);
  ASSERT_TRUE(font.has_value());
  const Image text = font->Render("Hexpop", Color::White());
  ASSERT_FALSE(text.Empty());
  EXPECT_GT(text.Width(), text.Height());
  int ink = 0;
  for (int y = 0; y < text.Height(); ++y)
    for (int x = 0; x < text.Width(); ++x) ink += text.At(x, y).a > 128;
  EXPECT_GT(ink, 50);

  LogCapture log;
  EXPECT_FALSE(TextRasterizer::Open("/nonexistent/font.ttf", 20).has_value());
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace eng
