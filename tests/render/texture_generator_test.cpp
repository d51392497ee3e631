/*
 * Generates each texture in the catalogue by name and measures its pixels instead of comparing
 * them with stored pictures. The parameterised test holds every name to the same demands: a square
 * power-of-two size, visible detail, edges that wrap without a seam, and identical bytes on a
 * second run. The plain tests then check which names exist, that variants differ, and how the road
 * uses its alpha channel.
 */
#include "app/render/texture_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace aq {
namespace {

// The weights add up to 1, so the result stays within 0 to 255; alpha is ignored.
double Luma(Rgba8 c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// Mean colour difference between two columns (dx) or rows (dy) of pixels.
double LineDifference(const PixelImage& image, int a, int b, bool columns) {
  // Each pixel adds the differences of its three colour channels, so the result ranges from 0 to
  // 765, not 255. Alpha plays no part.
  double sum = 0;
  const int n = columns ? image.Height() : image.Width();
  for (int i = 0; i < n; ++i) {
    const Rgba8 p = columns ? image.At(a, i) : image.At(i, a);
    const Rgba8 q = columns ? image.At(b, i) : image.At(i, b);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  return sum / n;
}

class TextureGeneratorTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TextureGeneratorTest, IsASeamlessDetailedPowerOfTwoSquare) {
  const std::optional<PixelImage> image = TextureGenerator::Generate(GetParam());
  ASSERT_TRUE(image);
  const int size = image->Width();
  ASSERT_EQ(image->Height(), size);
  ASSERT_GE(size, 64);
  // A power of two has a single bit set, so 64 & 63 is 0, while 96 & 95 leaves 64.
  EXPECT_EQ(size & (size - 1), 0) << "mipmaps need a power of two";

  double mean = 0, meanSq = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double l = Luma(image->At(x, y));
      mean += l;
      meanSq += l * l;
    }
  mean /= size * size;
  meanSq /= size * size;
  // The standard deviation comes from the mean of the squares minus the square of the mean, which
  // needs only one pass over the pixels.
  EXPECT_GT(std::sqrt(meanSq - mean * mean), 2.0) << "a flat colour has no detail";

  // Repeating: the wrap from the last line to the first is no harsher than the harshest
  // step between neighbouring lines inside the picture.
  double insideU = 0, insideV = 0;
  for (int i = 1; i < size; ++i) {
    insideU = std::max(insideU, LineDifference(*image, i - 1, i, true));
    insideV = std::max(insideV, LineDifference(*image, i - 1, i, false));
  }
  // The slack is a tenth plus 2: if the harshest inner step is 20, the wrap may reach 24. The
  // constant keeps very smooth textures from failing on tiny differences.
  EXPECT_LE(LineDifference(*image, size - 1, 0, true), insideU * 1.1 + 2) << "seam across u";
  EXPECT_LE(LineDifference(*image, size - 1, 0, false), insideV * 1.1 + 2) << "seam across v";

  const std::optional<PixelImage> again = TextureGenerator::Generate(GetParam());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Bytes(), image->Bytes()) << "the same every run";
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (std::string_view n : TextureGenerator::Names()) names.emplace_back(n);
  return names;
}

// The texture name becomes the test's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, TextureGeneratorTest, ::testing::ValuesIn(AllNames()),
                         [](const auto& info) { return info.param; });

TEST(TextureGenerator, CoversTheCityAndItsInhabitantsAndRefusesUnknownNames) {
  const std::vector<std::string> names = AllNames();
  // Searching backwards from position 0 can match only at the start, so this counts names
  // beginning with the prefix. A new name such as "road_wet" would therefore break the count of
  // exactly one for "road" below.
  auto has = [&](const std::string& prefix) {
    int n = 0;
    for (const std::string& name : names) n += name.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_GE(has("windows_"), 3);
  EXPECT_GE(has("fur_"), 3);
  for (const char* name : {"road", "grass", "car_paint", "concrete", "rubble", "skin"}) EXPECT_EQ(has(name), 1) << name;

  // Variants of one family really differ.
  const auto a = TextureGenerator::Generate("windows_office"), b = TextureGenerator::Generate("windows_brick");
  const auto c = TextureGenerator::Generate("fur_black"), d = TextureGenerator::Generate("fur_golden");
  ASSERT_TRUE(a && b && c && d);
  EXPECT_NE(a->Bytes(), b->Bytes());
  EXPECT_GT(std::abs(Luma(c->At(10, 10)) - Luma(d->At(10, 10))), 40);

  EXPECT_FALSE(TextureGenerator::Generate("no_such_texture"));
  EXPECT_FALSE(TextureGenerator::Generate(""));
}

TEST(TextureGenerator, RoadMarkingsAreLeftUntintedAndAsphaltTinted) {
  const auto road = TextureGenerator::Generate("road");
  ASSERT_TRUE(road);
  const int size = road->Width();
  // Both samples share a row and differ only in column: for a width of 64 they are at (32, 8) and
  // (16, 8).
  const Rgba8 centreLine = road->At(size / 2, size / 8);   // on a dash
  const Rgba8 asphalt = road->At(size / 4, size / 8);
  EXPECT_EQ(asphalt.a, 255);
  EXPECT_LT(Luma(asphalt), 90);
  EXPECT_GT(Luma(centreLine), 150);
  // Alpha serves as the tint mask here: 255 on the asphalt takes the tint, 0 on the marking keeps
  // its own colour.
  EXPECT_EQ(centreLine.a, 0);
}

}  // namespace
}  // namespace aq
