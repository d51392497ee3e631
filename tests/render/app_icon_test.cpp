// The icon drawn from pictures handed in (a cache's copies) is the icon drawn from the
// generator; a source without a picture falls back to the generator.
#include "app/render/app_icon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/render/texture_generator.h"

namespace aq {
namespace {

constexpr int kSize = 32;

TEST(AppIcon, PicturesHandedInDrawTheGeneratedIcon) {
  const PixelImage generated = DrawAppIcon(kSize);
  ASSERT_EQ(generated.Width(), kSize);
  ASSERT_EQ(generated.Height(), kSize);
  EXPECT_EQ(generated.At(0, 0).a, 0) << "transparent outside the rounded square";
  EXPECT_EQ(generated.At(kSize / 2, kSize / 2).a, 255);

  // Records each requested name once, however often it is asked for, so the comparison with
  // AppIconPictures() catches both a picture used but not listed and one listed but never
  // requested.
  std::set<std::string> asked;
  const PictureSource copies = [&](std::string_view name) {
    asked.emplace(name);
    auto image = TextureGenerator::Generate(name);
    return image ? std::make_shared<const PixelImage>(*image) : nullptr;
  };
  const PictureSource none = [](std::string_view) { return std::shared_ptr<const PixelImage>(); };
  struct Case {
    const char* what;
    const PictureSource& source;
  } cases[] = {{"generated copies", copies}, {"a source with no picture", none}};
  // Compares whole images byte by byte. This loop also fills the set of asked names, so the check
  // on that set has to come after it.
  for (const Case& c : cases) EXPECT_EQ(DrawAppIcon(kSize, c.source).Bytes(), generated.Bytes()) << c.what;

  const std::set<std::string> named(AppIconPictures().begin(), AppIconPictures().end());
  EXPECT_EQ(asked, named) << "the source is asked for exactly the pictures the icon names";
  for (const std::string& name : named) EXPECT_TRUE(TextureGenerator::Knows(name)) << name;
}

TEST(AppIcon, ThePicturesHandedInAreTheOnesDrawn) {
  const PictureSource flat = [](std::string_view) {
    return std::make_shared<const PixelImage>(4, 4, Rgba8{0, 255, 0, 255});
  };
  const PixelImage icon = DrawAppIcon(kSize, flat);
  EXPECT_NE(icon.Bytes(), DrawAppIcon(kSize).Bytes());
  // At size 32 this samples x 16, y 9 (96 / 10 rounded down). The source is pure green, so red and
  // blue must be exactly 0, while green may be somewhat darker than 255.
  const Rgba8 head = icon.At(kSize / 2, kSize * 3 / 10);  // the fur above the brow
  EXPECT_EQ(head.r, 0);
  EXPECT_GT(head.g, 200);
  EXPECT_EQ(head.b, 0);
  // Size 0 gives an empty image even when a source is supplied.
  EXPECT_TRUE(DrawAppIcon(0, flat).Empty());
}

}  // namespace
}  // namespace aq
