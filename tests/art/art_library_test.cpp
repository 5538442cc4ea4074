/*
 * Checks the pictures that MakeArtLibrary draws, by looking them up by name and measuring their
 * pixels. The name lists at the top feed the size and opacity tests, and a colour's place in the
 * list also ties its average to its name in failure messages. Most tests read one shared library;
 * the thread test builds two more and compares them picture by picture. The last test lays the
 * whole library out on one sheet and writes it to the temporary directory.
 */
#include "art/art_library.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "art/contact_sheet.hpp"

namespace art {
namespace {

// Built on the first call and shared by the tests of this process, so the pictures are not drawn
// again for each test. It is const, so no test can change what the next one sees.
const ArtLibrary& Library() {
  static const ArtLibrary library = MakeArtLibrary();
  return library;
}

// Joins the prefix to each colour as it stands, so the prefix must bring its own slash: "bubble/"
// and "Red" give "bubble/Red". The result keeps the order of kColourNames, which
// BubbleColoursAreDistinct needs to name a pair by index.
std::vector<std::string> ColourNames(const std::string& prefix) {
  std::vector<std::string> names;
  for (std::string_view colour : kColourNames) names.push_back(prefix + std::string(colour));
  return names;
}

// Every picture the game looks up by name, grouped by what must be true of it.
std::vector<std::string> BoardAndBallNames() {
  std::vector<std::string> names = ColourNames("bubble/");
  for (const std::string& n : ColourNames("bubble/Warp/")) names.push_back(n);
  for (const char* n :
       {"bubble/ColorIce/shell", "bubble/Ice",          "bubble/Ice/crack1",   "bubble/Ice/crack2",
        "bubble/Brick",          "bubble/Brick/crack1", "bubble/Brick/crack2", "bubble/Iron",
        "bubble/MagicBrick",     "bubble/Bubble",       "bubble/Target",       "bubble/Fire",
        "bubble/Lightning",      "bubble/BombH",        "bubble/BombH3",       "bubble/Plus3",
        "bubble/RainbowFlower",  "ball/Bomb",           "ball/Bomb3",          "ball/Dynamite",
        "ball/Hammer",           "ball/Rainbow",        "ball/Shuriken",       "ball/Shuriken/spin",
        "ball/LightBullet"}) {
    names.emplace_back(n);
  }
  return names;
}

std::vector<std::string> OtherNames() {
  std::vector<std::string> names = ColourNames("guide/");
  for (const char* n : {"guide/None",        "cannon/base",      "cannon/barrel",
                        "ui/panel",          "ui/panel/inner",   "ui/ribbon",
                        "ui/button/green",   "ui/button/blue",   "ui/button/red",
                        "ui/button/orange",  "ui/button/gray",   "ui/button/round",
                        "ui/icon/close",     "ui/icon/settings", "ui/icon/play",
                        "ui/icon/pause",     "ui/icon/replay",   "ui/icon/home",
                        "ui/icon/sound",     "ui/icon/music",    "ui/icon/plus",
                        "ui/icon/coin",      "ui/icon/target",   "ui/icon/lock",
                        "ui/star/on",        "ui/star/off",      "ui/star/small/on",
                        "ui/star/small/off", "ui/bar/frame",     "ui/bar/fill",
                        "ui/bar/fill/power", "ui/slot",          "ui/bag",
                        "ui/badge/best",     "ui/cover",         "map/node/active",
                        "map/node/gray",     "map/marker",       "bg/game/0",
                        "bg/game/1",         "bg/game/2",        "bg/game/3",
                        "bg/map/0",          "bg/map/1",         "bg/map/2",
                        "bg/map/3",          "fx/spark",         "fx/glow",
                        "fx/star",           "fx/ring",          "fx/hex",
                        "fx/bird",           "fx/blade",         "fx/lightning",
                        "fx/smoke",          "fx/confetti"}) {
    names.emplace_back(n);
  }
  return names;
}

// The share of pixels with alpha 200 or more, so faint edges and glows do not count. The image
// must have pixels: an empty one would divide zero by zero and give NaN.
double OpaqueShare(const eng::Image& image) {
  int opaque = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) opaque += image.At(x, y).a >= 200;
  return static_cast<double>(opaque) / (image.Width() * image.Height());
}

TEST(ArtLibrary, BoardBubblesAndBallsAreFullSizeDiscs) {
  for (const std::string& name : BoardAndBallNames()) {
    SCOPED_TRACE(name);
    const Picture* picture = Library().Find(name);
    // An assertion, not an expectation, because the lines below dereference the picture; a missing
    // name therefore ends the whole test.
    ASSERT_NE(picture, nullptr);
    const eng::Image& image = picture->image;
    EXPECT_EQ(image.Width(), kBubbleSize);
    EXPECT_EQ(image.Height(), kBubbleSize);
    EXPECT_EQ(image.At(0, 0).a, 0);  // round, so the corners stay clear
    EXPECT_EQ(image.At(kBubbleSize - 1, kBubbleSize - 1).a, 0);
    // The soap shell and the ice shell are see-through by design; everything else is solid.
    const bool shell = name == "bubble/Bubble" || name == "bubble/ColorIce/shell";
    // A disc that fills its square covers about 0.785 of it (pi / 4), so 0.7 leaves room for a
    // soft rim but not for a disc drawn clearly too small. Balls are let off too, since a hammer
    // or a shuriken need not fill the square: they must reach 0.2, and the two shells only 0.02.
    if (!shell && !name.starts_with("ball/")) {
      EXPECT_GT(OpaqueShare(image), 0.7);
      EXPECT_EQ(image.At(kBubbleSize / 2, kBubbleSize / 2).a, 255);
    } else {
      EXPECT_GT(OpaqueShare(image), shell ? 0.02 : 0.2);
    }
  }
}

TEST(ArtLibrary, EveryOtherPictureHasASaneSizeAndVisibleContent) {
  for (const std::string& name : OtherNames()) {
    SCOPED_TRACE(name);
    const Picture* picture = Library().Find(name);
    ASSERT_NE(picture, nullptr);
    const eng::Image& image = picture->image;
    EXPECT_GE(image.Width(), 4);
    EXPECT_GE(image.Height(), 4);
    EXPECT_LE(image.Width(), 512);
    EXPECT_LE(image.Height(), 512);
    int visible = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) visible += image.At(x, y).a > 64;
    // More than a twentieth of the pixels must show. The division is in whole numbers, so a 4 by 4
    // picture gives 16 / 20 = 0 and still needs at least one visible pixel.
    EXPECT_GT(visible, image.Width() * image.Height() / 20);
    EXPECT_GE(picture->pivot.x, 0.0f);
    EXPECT_LE(picture->pivot.x, 1.0f);
    EXPECT_GE(picture->pivot.y, 0.0f);
    EXPECT_LE(picture->pivot.y, 1.0f);
    // Opposite borders must leave at least one pixel between them to stretch: borders of 10 and 10
    // need a width of 21 or more. Pictures without borders skip the check.
    if (picture->slice.Any()) {
      EXPECT_LT(picture->slice.left + picture->slice.right, image.Width());
      EXPECT_LT(picture->slice.top + picture->slice.bottom, image.Height());
    }
  }
}

TEST(ArtLibrary, StretchedPicturesDeclareTheirBorders) {
  for (const char* name :
       {"ui/panel", "ui/panel/inner", "ui/ribbon", "ui/button/green", "ui/bar/frame", "ui/bar/fill"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Library().Find(name)->slice.Any());
  }
  EXPECT_FALSE(Library().Find("bubble/Red")->slice.Any());
  // An unknown name gives null and not a substitute picture; the null checks in the other tests
  // mean something only because of this.
  EXPECT_EQ(Library().Find("nonexistent/picture"), nullptr);
}

// The seven colours must be told apart at a glance: their average colours lie far apart.
TEST(ArtLibrary, BubbleColoursAreDistinct) {
  struct Mean {
    double r, g, b;
  };
  std::vector<Mean> means;
  for (const std::string& name : ColourNames("bubble/")) {
    const eng::Image& image = Library().Find(name)->image;
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const eng::Rgba8 p = image.At(x, y);
        // Leaves out the blended rim, whose colour is not purely the bubble's own. The count
        // cannot end at zero for a picture that passes the disc test, which wants an alpha of 255
        // at the centre.
        if (p.a < 255) continue;
        r += p.r;
        g += p.g;
        b += p.b;
        ++n;
      }
    }
    means.push_back({r / n, g / n, b / n});
  }
  for (std::size_t i = 0; i < means.size(); ++i) {
    // Starting at i + 1 compares each pair once and no colour with itself. The distance is the
    // straight line in RGB: means 35 apart in each channel lie about 60.6 apart and pass, while 34
    // apart gives about 58.9 and fails.
    for (std::size_t j = i + 1; j < means.size(); ++j) {
      const double d = std::sqrt(std::pow(means[i].r - means[j].r, 2) + std::pow(means[i].g - means[j].g, 2) +
                                 std::pow(means[i].b - means[j].b, 2));
      EXPECT_GT(d, 60.0) << kColourNames[i] << " vs " << kColourNames[j];
    }
  }
}

TEST(ArtLibrary, EachCrackStageShowsMoreDamage) {
  for (const std::string kind : {"bubble/Ice", "bubble/Brick"}) {
    SCOPED_TRACE(kind);
    const eng::Image& intact = Library().Find(kind)->image;
    const eng::Image& one = Library().Find(kind + "/crack1")->image;
    const eng::Image& two = Library().Find(kind + "/crack2")->image;
    // Counts the pixels that differ, reading four bytes a pixel and comparing the first and the
    // fourth, red and alpha. The sum is taken before the comparison, so a pixel adds 0 or 1:
    // differences of 30 and 15 make 45 and count, 25 and 15 make 40 and do not. The loop runs to
    // the end of the first image, so both must be the same size.
    auto changed = [](const eng::Image& a, const eng::Image& b) {
      int n = 0;
      for (std::size_t i = 0; i < a.Bytes().size(); i += 4) {
        n += std::abs(a.Bytes()[i] - b.Bytes()[i]) + std::abs(a.Bytes()[i + 3] - b.Bytes()[i + 3]) > 40;
      }
      return n;
    };
    EXPECT_GT(changed(intact, one), 100);
    // Both stages are measured against the intact picture, not against each other, so the second
    // must have moved further from it than the first.
    EXPECT_GT(changed(intact, two), changed(intact, one));
  }
}

TEST(ArtLibrary, SameBytesWhateverTheThreadCount) {
  const ArtLibrary single = MakeArtLibrary(1);
  const ArtLibrary several = MakeArtLibrary(5);
  // The names are compared first, so every name the loop takes from one library is also found in
  // the other.
  ASSERT_EQ(single.Names(), several.Names());
  ASSERT_EQ(single.Names(), Library().Names());
  for (std::string_view name : single.Names()) {
    ASSERT_EQ(single.Find(name)->image, several.Find(name)->image) << name;
  }
}

TEST(ContactSheet, ShowsEveryPictureAndIsWritten) {
  const eng::Image sheet = MakeContactSheet(Library());
  EXPECT_EQ(sheet.Width(), 1500);
  // Whole tens of pictures must each add 150 pixels, and the strict bound asks for more than that:
  // 95 pictures give 95 / 10 = 9, so the sheet must be taller than 1350.
  EXPECT_GT(sheet.Height(), static_cast<int>(Library().Size() / 10) * 150);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "art_sheet.png";
  // Asserted before the size is read, because file_size throws when there is no file.
  ASSERT_TRUE(WriteContactSheet(Library(), path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 100000u);
}

}  // namespace
}  // namespace art
