/*
 * Checks the path a texture takes from generator to user: made on demand or by a background
 * worker, encoded to bytes for the cache, and decoded again. Freshly generated pictures serve as
 * the reference, so a cached or background copy has to match them byte for byte. Damaged encodings
 * must be refused rather than decoded. The last test covers the chain of smaller mip levels built
 * from a picture.
 */
#include "app/render/texture_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/render/mip_levels.h"
#include "app/render/texture_generator.h"
#include "platform/services/asset_cache.h"
#include "support/temp_dir.h"

namespace aq {
namespace {

TEST(TextureImages, APictureFromTheCacheIsTheGeneratedPicture) {
  test::TempDir dir;
  const auto cache = std::make_shared<const AssetCache>(dir.Path(), "test");
  for (const char* name : {"windows_office", "skin"}) {
    // Writer and reader are separate objects that share only the cache, so the reader cannot be
    // answered from pictures the writer holds in memory.
    TextureImages writer;
    writer.UseCache(cache);
    (void)writer.Get(name);
    const auto stored = cache->Read(TextureImages::kCacheKind, name, TextureGenerator::kVersion);
    ASSERT_TRUE(stored) << name << " was not stored";
    TextureImages reader;
    reader.UseCache(cache);
    const auto image = reader.Get(name);
    ASSERT_NE(image, nullptr);
    const auto fresh = TextureGenerator::Generate(name);
    EXPECT_EQ(image->Width(), fresh->Width());
    EXPECT_EQ(image->Height(), fresh->Height());
    EXPECT_EQ(image->Bytes(), fresh->Bytes()) << name;
  }
  TextureImages images;
  EXPECT_EQ(images.Get("no_such_texture"), nullptr);
}

TEST(TextureImages, TheBackgroundWorkerMakesEveryPicture) {
  TextureImages images;
  images.GenerateInBackground();
  const auto road = images.Get("road");  // waits for the worker or makes it here
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->Bytes(), TextureGenerator::Generate("road")->Bytes());
  // Get vouches for one picture only; the rest may still be in progress until this wait returns.
  images.WaitForBackground();
  for (std::string_view name : TextureGenerator::Names()) EXPECT_TRUE(images.IsReady(name)) << name;
}

TEST(TextureImages, BytesThatDoNotHoldAWholePictureAreRefused) {
  PixelImage image(3, 2, {1, 2, 3, 4});
  // The last pixel gets four distinct values, so a lost tail, swapped sides or reordered channels
  // would show after decoding.
  image.Set(2, 1, {9, 8, 7, 6});
  const std::vector<std::byte> bytes = TextureImages::Encode(image);
  const auto back = TextureImages::Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->At(2, 1), (Rgba8{9, 8, 7, 6}));

  EXPECT_FALSE(TextureImages::Decode({}));
  EXPECT_FALSE(TextureImages::Decode(std::span(bytes).first(bytes.size() - 1)));
  std::vector<std::byte> huge = bytes;
  // The pixel data keeps its length while the encoded side becomes enormous, so the size has to be
  // checked against the bytes really present.
  huge[0] = std::byte{0xff};
  huge[1] = std::byte{0xff};
  huge[2] = std::byte{0xff};
  EXPECT_FALSE(TextureImages::Decode(huge)) << "a side far beyond any picture";
  std::vector<std::byte> zero = bytes;
  zero[0] = zero[1] = zero[2] = zero[3] = std::byte{0};
  EXPECT_FALSE(TextureImages::Decode(zero));
}

TEST(MipLevels, EachLevelAveragesTheTwoByTwoPixelsUnderIt) {
  PixelImage image(4, 2);
  // Red varies by pixel and alpha by column, while green and blue stay at their extremes. Four
  // times 255 does not fit in a byte, so blue also shows that the sum is taken in a wider type.
  const std::uint8_t values[2][4] = {{0, 10, 100, 200}, {20, 31, 50, 250}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.Set(x, y, {values[y][x], 0, 255, static_cast<std::uint8_t>(x * 80)});
  const std::vector<PixelImage> levels = MipLevels(image);
  // The list leaves out the full-size picture: 4x2 gives 2x1 and then 1x1.
  ASSERT_EQ(levels.size(), 2u);
  ASSERT_EQ(levels[0].Width(), 2);
  ASSERT_EQ(levels[0].Height(), 1);
  EXPECT_EQ(levels[0].At(0, 0), (Rgba8{15, 0, 255, 40}));    // (0+10+20+31+2)/4 = 15, alpha (0+80+0+80)/4
  EXPECT_EQ(levels[0].At(1, 0), (Rgba8{150, 0, 255, 200}));  // (100+200+50+250+2)/4 = 150
  ASSERT_EQ(levels[1].Width(), 1);
  // Here the added 2 matters: 330 / 4 is 82.5, which rounds up to 83 instead of being cut to 82.
  EXPECT_EQ(levels[1].At(0, 0), (Rgba8{83, 0, 255, 120}));   // a side of 1 repeats: (15+150+15+150+2)/4

  // Halving 256 down to 1 takes eight steps. An odd side rounds down, so 3x3 goes straight to 1x1,
  // and a picture that is already 1x1 or empty has no further levels.
  EXPECT_EQ(MipLevels(PixelImage(256, 256)).size(), 8u);
  EXPECT_EQ(MipLevels(PixelImage(3, 3)).size(), 1u);
  EXPECT_TRUE(MipLevels(PixelImage(1, 1)).empty());
  EXPECT_TRUE(MipLevels(PixelImage()).empty());
}

}  // namespace
}  // namespace aq
