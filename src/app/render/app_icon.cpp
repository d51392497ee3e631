/*
 * Paints a square icon pixel by pixel in coordinates from 0 to 1, u across and v down, so the
 * shapes keep their proportions at any size. Each pixel starts as sky and is overpainted by the
 * figure and then the skyline, so the later layer wins; the rounded outline sets its alpha. The
 * textures are fetched once, before the loops.
 */
#include "app/render/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "app/render/texture_generator.h"

namespace aq {

namespace {

constexpr std::string_view kFur = "fur_black", kFace = "gorilla_skin", kWindows = "windows_office";
constexpr std::array<std::string_view, 3> kPictures{kFur, kFace, kWindows};

// Takes the nearest texel without wrapping here, so At must cope with positions past the edge: fur
// at u = 0.75 is read at 1.5 times the width.
glm::vec3 Sample(const PixelImage& image, float u, float v) {
  const int x = static_cast<int>(u * static_cast<float>(image.Width()));
  const int y = static_cast<int>(v * static_cast<float>(image.Height()));
  const Rgba8 p = image.At(x, y);
  return glm::vec3(p.r, p.g, p.b) / 255.0f;
}

// The clamp matters because brightened colours can pass 1: 1.2 would become 306, too large for a
// byte.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Signed distance to a rounded square of half-size 0.5 and corner radius r, centred at 0.5.
float RoundedSquare(float u, float v, float r) {
  // With r = 0.18 the centre gives -0.32 - 0.18 = -0.5, and the middle of a side gives 0.18 - 0.18
  // = 0.
  const glm::vec2 q = glm::abs(glm::vec2(u, v) - 0.5f) - glm::vec2(0.5f - r);
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Squared distance in units of the radii: below 1 is inside, and no square root is needed.
float Ellipse(float u, float v, glm::vec2 centre, glm::vec2 radius) {
  const glm::vec2 d = (glm::vec2(u, v) - centre) / radius;
  return glm::dot(d, d);
}

// Height of the skyline at u: blocks of fixed widths and heights, as the city is built.
float SkylineTop(float u) {
  constexpr float kHeights[] = {0.62f, 0.7f, 0.55f, 0.66f, 0.5f, 0.6f, 0.72f, 0.58f};
  // Eight blocks of equal width: u = 0.3 falls in block 2, height 0.55. The clamp keeps u = 1
  // inside the table.
  const int block = std::clamp(static_cast<int>(u * 8.0f), 0, 7);
  return kHeights[block];
}

}  // namespace

std::span<const std::string_view> AppIconPictures() { return kPictures; }

PixelImage DrawAppIcon(int size, const PictureSource& pictures) {
  PixelImage icon(size, size, {0, 0, 0, 0});
  if (size <= 0) return icon;
  const auto picture = [&](std::string_view name) {
    // An absent source or a null answer falls back to generating, and a name that cannot be
    // generated gives an empty image, so the pointer is never null.
    if (std::shared_ptr<const PixelImage> given = pictures ? pictures(name) : nullptr) return given;
    return std::make_shared<const PixelImage>(TextureGenerator::Generate(name).value_or(PixelImage()));
  };
  const std::shared_ptr<const PixelImage> furPicture = picture(kFur), facePicture = picture(kFace),
                                          windowsPicture = picture(kWindows);
  const PixelImage &fur = *furPicture, &face = *facePicture, &windows = *windowsPicture;
  const float px = 1.0f / static_cast<float>(size);

  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres: a size of 4 gives 0.125, 0.375, 0.625 and 0.875.
      const float u = (static_cast<float>(x) + 0.5f) * px;
      const float v = (static_cast<float>(y) + 0.5f) * px;
      const float edge = RoundedSquare(u, v, 0.18f);
      // More than a pixel outside the outline, the transparent fill stays.
      if (edge > px) continue;

      // Dusk sky, orange at the horizon.
      glm::vec3 c = glm::mix(glm::vec3(0.25f, 0.16f, 0.42f), glm::vec3(0.98f, 0.55f, 0.22f), std::pow(v, 1.6f));
      // The gorilla's head and shoulders behind the skyline.
      const float head = Ellipse(u, v, {0.5f, 0.46f}, {0.25f, 0.24f});
      const float shoulders = Ellipse(u, v, {0.5f, 0.86f}, {0.46f, 0.3f});
      if (head < 1.0f || shoulders < 1.0f) {
        c = Sample(fur, u * 2.0f, v * 2.0f) * 0.9f;
        const float muzzle = Ellipse(u, v, {0.5f, 0.54f}, {0.15f, 0.11f});
        const float brow = Ellipse(u, v, {0.5f, 0.39f}, {0.17f, 0.05f});
        // Order matters from here: the brow covers the muzzle where they meet, and the eyes and
        // mouth go on top.
        if (muzzle < 1.0f) c = Sample(face, u * 3.0f, v * 3.0f) * 1.2f;
        if (brow < 1.0f) c = Sample(face, u * 3.0f, v * 3.0f) * 0.8f;
        for (float eyeX : {0.43f, 0.57f}) {
          const float eye = Ellipse(u, v, {eyeX, 0.44f}, {0.03f, 0.025f});
          if (eye < 1.0f) c = eye < 0.35f ? glm::vec3(0.05f) : glm::vec3(0.95f, 0.85f, 0.3f);
        }
        const float mouth = Ellipse(u, v, {0.5f, 0.58f}, {0.07f, 0.02f});
        if (mouth < 1.0f) c = glm::vec3(0.1f, 0.04f, 0.04f);
      }
      // Skyline in front, with lit windows.
      if (v > SkylineTop(u) + 0.12f) {
        c = glm::vec3(0.12f, 0.12f, 0.17f);
        const float wu = u * 24.0f - std::floor(u * 24.0f), wv = v * 24.0f - std::floor(v * 24.0f);
        // Modulo 3 this is column + 2 * row, so every third window in a row is lit and the pattern
        // moves one column per row.
        const int cell = static_cast<int>(u * 24.0f) * 31 + static_cast<int>(v * 24.0f) * 17;
        if (wu > 0.3f && wu < 0.7f && wv > 0.25f && wv < 0.7f)
          c = cell % 3 == 0 ? glm::vec3(1.0f, 0.85f, 0.45f) : Sample(windows, u, v) * 0.4f;
      }

      // Smooths the outline over one pixel: full alpha half a pixel inside, 0.5 on the edge, none
      // half a pixel outside.
      const float alpha = std::clamp(0.5f - edge / px, 0.0f, 1.0f);
      icon.Set(x, y, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha)});
    }
  }
  return icon;
}

}  // namespace aq
