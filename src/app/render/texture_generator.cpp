/*
 * Paints the named pictures pixel by pixel from arithmetic alone, with no files and no random
 * state, so a name gives the same picture at every call. Generate picks a painter by name; the
 * painter hands Paint a function of (u, v) that returns colour and tint mask, and Paint samples it
 * and rounds to bytes. The painters build on Hash: Noise blends it over a lattice, Fbm stacks
 * Noise, and Voronoi scatters points with it. Facades first split the square into cells with
 * CellAt, then test shapes in order, where the first match decides the pixel.
 */
#include "app/render/texture_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/math.h"

namespace aq {

namespace {

using Rgb = glm::vec3;

// Road, Grass and Concrete multiply u and v by a literal 256 to get one hash per pixel. Changing
// this size alone would make their specks cover several pixels or skip some.
constexpr int kSize = 256;
constexpr float kTwoPi = 6.2831853f;

// Must stay in step with the branches of Generate: a name listed here without a branch is known to
// Knows yet yields no picture. The array's length is written out, so a name taken away without
// lowering it leaves an empty name at the end.
constexpr std::array<std::string_view, 21> kNames{
    "windows_office", "windows_brick", "windows_glass", "windows_residential",
    "road",           "pavement",      "grass",         "fur_black",
    "fur_brown",      "fur_silver",    "fur_golden",    "fur_snow",
    "gorilla_skin",   "car_paint",     "glass",         "concrete",
    "rubble",         "skin",          "cloth",         "camo",
    "metal"};

// Integer hash to 0..1; the seed keeps textures apart.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic, so the products wrap around instead of overflowing and negative
  // coordinates are fine.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so both 0 and 1 can come out.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// C++ keeps the sign of the dividend: -1 % 4 is -1, which becomes 3 here. The period must be
// positive.
int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// Value noise on a lattice of `period` cells across the 0..1 square, so it tiles.
float Noise(float u, float v, int periodX, int periodY, int seed) {
  // With a period of 4, u = 0.975 gives x = 3.9, between lattice columns 3 and 4; Wrap turns
  // column 4 into column 0, so the right edge blends towards the values the left edge starts from.
  const float x = u * static_cast<float>(periodX), y = v * static_cast<float>(periodY);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Smoothstep weights have no slope at 0 and 1, which hides the lattice lines that straight
  // blending would show. A fraction of 0.25 becomes 0.0625 * 2.5, about 0.16.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto h = [&](int dx, int dy) {
    return Hash(Wrap(x0 + dx, periodX), Wrap(y0 + dy, periodY), seed);
  };
  const float a = Math::Lerp(h(0, 0), h(1, 0), sx), b = Math::Lerp(h(0, 1), h(1, 1), sx);
  return Math::Lerp(a, b, sy);
}

// Fractal sum of noise octaves, 0..1.
float Fbm(float u, float v, int period, int octaves, int seed) {
  // Each octave has twice the cells and half the weight of the one before, and a seed of its own
  // so the layers do not line up. Dividing by the summed weights (0.9375 for four octaves) keeps
  // the result in 0..1. There must be at least one octave, or this divides zero by zero.
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(u, v, period, period, seed + o * 101) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    period *= 2;
  }
  return sum / total;
}

// Distance to the nearest and second-nearest feature point of a tiling cell grid.
glm::vec2 Voronoi(float u, float v, int cells, int seed, int* nearestCell = nullptr) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  float d1 = 1e9f, d2 = 1e9f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // The point's place uses the unwrapped cell and its hash the wrapped one: distances stay
      // right across the picture's edge, while the points there repeat those of the opposite side.
      const int gx = cx + dx, gy = cy + dy;
      const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
      const float px = static_cast<float>(gx) + Hash(wx, wy, seed);
      const float py = static_cast<float>(gy) + Hash(wx, wy, seed + 7);
      const float d = std::hypot(px - x, py - y);
      if (d < d1) {
        // The old nearest becomes the second nearest before it is overwritten. Callers use d2 -
        // d1, which falls to zero on the border between two cells.
        d2 = d1;
        d1 = d;
        // A number in 0..cells * cells - 1, the same on both sides of a picture edge, so a chunk
        // cut by the edge keeps its look.
        if (nearestCell != nullptr) *nearestCell = wy * cells + wx;
      } else if (d < d2) {
        d2 = d;
      }
    }
  }
  return {d1, d2};
}

std::uint8_t ToByte(float v) {
  // Clamping lets painters overshoot 1 with highlights without wrapping to dark bytes. 0.5 becomes
  // 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Fills an image from a function of (u, v) in 0..1, v running down the picture.
PixelImage Paint(int size, const std::function<glm::vec4(float, float)>& shade) {
  PixelImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres: in a 256-pixel picture u runs from about 0.002 to 0.998 and
      // never reaches 0 or 1.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const glm::vec4 c = shade(u, v);
      image.Set(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    }
  }
  return image;
}

// Half open, so two ranges that share a bound, such as a window ending at 0.76 and a sill starting
// there, never both claim a pixel.
bool Inside(float v, float lo, float hi) { return v >= lo && v < hi; }

// ---- building facades --------------------------------------------------------------

struct Cell {
  int col, row;
  float x, y;  // 0..1 inside the cell, y down
};

Cell CellAt(float u, float v, int cols, int rows) {
  const float cx = u * static_cast<float>(cols), cy = v * static_cast<float>(rows);
  // u = 0.6 over 4 columns gives 2.4: column 2, x = 0.4. The min keeps u = 1 in the last column
  // with x = 1. The cast works as a floor because u and v are not negative.
  const int col = std::min(static_cast<int>(cx), cols - 1), row = std::min(static_cast<int>(cy), rows - 1);
  return {col, row, cx - static_cast<float>(col), cy - static_cast<float>(row)};
}

// Glass with a sky gradient and a diagonal sheen; `lit` windows glow warm instead.
Rgb Pane(float x, float y, bool lit, float shade, Rgb sky) {
  if (lit) return glm::mix(Rgb(1.0f, 0.86f, 0.55f), Rgb(0.95f, 0.7f, 0.38f), y) * (0.9f + 0.1f * shade);
  const Rgb base = glm::mix(sky, sky * 0.45f, y);
  // Brightest where x + 0.8y is 0.55, fading to nothing a sixth to either side of that line.
  const float sheen = std::clamp(1.0f - std::abs((x + y * 0.8f) - 0.55f) * 6.0f, 0.0f, 1.0f);
  return base * (0.85f + 0.3f * shade) + Rgb(0.25f) * sheen;
}

// Four by four windows a tile. The tests go from the wall inwards, so a later one may assume the
// earlier ones failed. The wall has alpha 1 and takes the tint; frame and glass have alpha 0 and
// keep their colours.
PixelImage WindowsOffice() {
  return Paint(kSize, [](float u, float v) {
    const Cell c = CellAt(u, v, 4, 4);
    const float grain = Fbm(u, v, 16, 4, 11);
    Rgb wall = Rgb(0.82f, 0.82f, 0.8f) * (0.9f + 0.2f * grain);
    if (Inside(c.y, 0.78f, 1.0f)) wall *= 0.88f;  // spandrel band between floors
    const bool inWindow = Inside(c.x, 0.1f, 0.9f) && Inside(c.y, 0.14f, 0.74f);
    if (!inWindow) return glm::vec4(wall, 1);
    const bool frame = !Inside(c.x, 0.13f, 0.87f) || !Inside(c.y, 0.17f, 0.71f) || Inside(c.x, 0.49f, 0.51f);
    if (frame) return glm::vec4(Rgb(0.3f, 0.32f, 0.35f), 0);
    const bool lit = Hash(c.col, c.row, 5) < 0.22f;
    // Stretches the glass, 0.17 to 0.71 of the cell, to 0..1 so the sky gradient runs its full
    // length: 0.71 - 0.17 = 0.54.
    return glm::vec4(Pane(c.x, (c.y - 0.17f) / 0.54f, lit, Hash(c.col, c.row, 6), Rgb(0.45f, 0.6f, 0.75f)), 0);
  });
}

PixelImage WindowsBrick() {
  return Paint(kSize, [](float u, float v) {
    const Cell c = CellAt(u, v, 3, 4);
    // Bricks: 48 courses per tile, every other course offset by half a brick.
    const float by = v * 48.0f;
    // 48 is even, so the half-brick offset still alternates where one tile meets the next above or
    // below.
    const int course = static_cast<int>(by);
    const float bx = u * 18.0f + (course % 2 == 0 ? 0.0f : 0.5f);
    const int brick = static_cast<int>(bx);
    // The two limits differ because a brick is longer than it is high: 0.16 of a 5.3-pixel course
    // and 0.06 of a 14.2-pixel brick both come to about 0.85 pixels.
    const bool mortar = (by - static_cast<float>(course)) < 0.16f || (bx - static_cast<float>(brick)) < 0.06f;
    // An offset course runs past 18: u = 0.99 gives bx = 18.32, brick 18, which wraps to 0. The
    // brick cut by the right edge thus has the tone of its other half on the left.
    const float tone = Hash(Wrap(brick, 18), course, 21);
    Rgb wall = mortar ? Rgb(0.72f, 0.68f, 0.62f)
                      : glm::mix(Rgb(0.62f, 0.26f, 0.18f), Rgb(0.74f, 0.38f, 0.26f), tone);
    wall *= 0.9f + 0.2f * Fbm(u, v, 32, 2, 22);
    const bool inWindow = Inside(c.x, 0.28f, 0.72f) && Inside(c.y, 0.12f, 0.76f);
    const bool sill = Inside(c.x, 0.24f, 0.76f) && Inside(c.y, 0.76f, 0.81f);
    // The sill lies outside the window's range, so it has to be tested before the line below turns
    // everything outside into wall.
    if (sill) return glm::vec4(Rgb(0.85f, 0.83f, 0.78f), 0);
    if (!inWindow) return glm::vec4(wall, 1);
    const bool frame = !Inside(c.x, 0.31f, 0.69f) || !Inside(c.y, 0.15f, 0.73f) ||
                       Inside(c.x, 0.49f, 0.51f) || Inside(c.y, 0.42f, 0.44f);
    if (frame) return glm::vec4(Rgb(0.93f, 0.92f, 0.88f), 0);
    const bool lit = Hash(c.col, c.row, 23) < 0.3f;
    return glm::vec4(Pane((c.x - 0.31f) / 0.38f, (c.y - 0.15f) / 0.58f, lit, Hash(c.col, c.row, 24),
                          Rgb(0.35f, 0.42f, 0.5f)),
                     0);
  });
}

PixelImage WindowsGlass() {
  return Paint(kSize, [](float u, float v) {
    const Cell c = CellAt(u, v, 4, 4);
    const bool mullion = !Inside(c.x, 0.04f, 0.96f) || !Inside(c.y, 0.05f, 0.95f);
    if (mullion) return glm::vec4(Rgb(0.78f, 0.8f, 0.82f), 1);
    // An alpha of 0.3 lets the item colour tint the slab and the panes a little, while the
    // mullions take it fully.
    if (Inside(c.y, 0.8f, 0.95f)) return glm::vec4(Rgb(0.2f, 0.32f, 0.38f), 0.3f);  // floor slab behind glass
    // Reflections of sky and clouds drift across the whole wall, not per pane.
    const float cloud = Fbm(u * 0.5f + v * 0.25f, v * 0.5f, 4, 3, 31);
    Rgb glass = glm::mix(Rgb(0.3f, 0.52f, 0.62f), Rgb(0.62f, 0.78f, 0.86f), cloud);
    // One hash for the whole pane, so neighbouring panes differ by up to 16 points of brightness
    // and stand apart under the shared clouds.
    glass *= 0.92f + 0.16f * Hash(c.col, c.row, 32);
    if (Hash(c.col, c.row, 33) < 0.12f) glass = glm::mix(glass, Rgb(0.95f, 0.85f, 0.6f), 0.6f);
    return glm::vec4(glass, 0.3f);
  });
}

PixelImage WindowsResidential() {
  return Paint(kSize, [](float u, float v) {
    const Cell c = CellAt(u, v, 4, 4);
    Rgb wall = Rgb(0.9f, 0.84f, 0.72f) * (0.88f + 0.2f * Fbm(u, v, 32, 4, 41));
    // A handrail across the full cell, so it joins up with the neighbours, and below it 20 bars a
    // cell, each a fifth of its spacing wide. This has to come before the wall test, since the
    // railing starts where the window ends.
    const bool rail = Inside(c.y, 0.86f, 0.9f) || (Inside(c.y, 0.7f, 0.9f) && std::fmod(c.x * 20.0f, 1.0f) < 0.2f &&
                                                   Inside(c.x, 0.1f, 0.9f));
    if (rail) return glm::vec4(Rgb(0.25f, 0.25f, 0.27f), 0);
    // The shutters meet the window opening exactly, at 0.26 and 0.74. Moving the window means
    // moving these bounds too.
    const bool shutterL = Inside(c.x, 0.16f, 0.26f) && Inside(c.y, 0.18f, 0.7f);
    const bool shutterR = Inside(c.x, 0.74f, 0.84f) && Inside(c.y, 0.18f, 0.7f);
    if (shutterL || shutterR) {
      const float slat = std::fmod(c.y * 40.0f, 1.0f) < 0.3f ? 0.8f : 1.0f;
      return glm::vec4(Rgb(0.3f, 0.45f, 0.35f) * slat, 0);
    }
    const bool inWindow = Inside(c.x, 0.26f, 0.74f) && Inside(c.y, 0.18f, 0.7f);
    if (!inWindow) return glm::vec4(wall, 1);
    const bool frame = !Inside(c.x, 0.29f, 0.71f) || !Inside(c.y, 0.21f, 0.67f) || Inside(c.x, 0.49f, 0.51f);
    if (frame) return glm::vec4(Rgb(0.95f), 0);
    const bool lit = Hash(c.col, c.row, 42) < 0.35f;
    return glm::vec4(Pane((c.x - 0.29f) / 0.42f, (c.y - 0.21f) / 0.46f, lit, Hash(c.col, c.row, 43),
                          Rgb(0.4f, 0.5f, 0.6f)),
                     0);
  });
}

// ---- ground ------------------------------------------------------------------------

PixelImage Road() {
  // u runs across the road, v along it.
  return Paint(kSize, [](float u, float v) {
    const float grain = Fbm(u, v, 8, 5, 51);
    // u * 256 is the pixel's column plus a half, so the cast gives the column itself and every
    // pixel gets its own hash. About one in twenty is lightened and as many darkened.
    const float speck = Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 52);
    Rgb asphalt = Rgb(0.2f, 0.2f, 0.22f) * (0.8f + 0.4f * grain) + Rgb(0.03f) * (speck > 0.95f ? 1.0f : 0.0f) -
                  Rgb(0.03f) * (speck < 0.05f ? 1.0f : 0.0f);
    const float wear = Fbm(u, v, 32, 2, 53);
    const bool edge = Inside(u, 0.05f, 0.075f) || Inside(u, 0.925f, 0.95f);
    // v * 2 makes two dashes a tile, each 0.55 of its half, so a dash is 0.275 of the tile long.
    const bool centre = Inside(u, 0.487f, 0.513f) && Inside(std::fmod(v * 2.0f, 1.0f), 0.0f, 0.55f);
    // Where the wear noise is 0.3 or less the marking is skipped and the pixel falls through to
    // asphalt, which also takes the tint, so the lines look chipped.
    if ((edge || centre) && wear > 0.3f) {
      const Rgb paint = centre ? Rgb(0.95f, 0.82f, 0.3f) : Rgb(0.92f);
      return glm::vec4(glm::mix(paint, asphalt, 0.15f * grain), 0);
    }
    return glm::vec4(asphalt, 1);
  });
}

PixelImage Pavement() {
  return Paint(kSize, [](float u, float v) {
    const Cell c = CellAt(u, v, 4, 4);
    // Each slab gives up 3% on every side, so a joint between two slabs is 6% of a 64-pixel slab,
    // just under 4 pixels.
    const bool joint = !Inside(c.x, 0.03f, 0.97f) || !Inside(c.y, 0.03f, 0.97f);
    const float tone = Hash(c.col, c.row, 61);
    Rgb slab = Rgb(0.7f, 0.69f, 0.66f) * (0.9f + 0.12f * tone) * (0.9f + 0.16f * Fbm(u, v, 16, 4, 62));
    return glm::vec4(joint ? slab * 0.6f : slab, 1);
  });
}

PixelImage Grass() {
  return Paint(kSize, [](float u, float v) {
    const float patches = Fbm(u, v, 4, 4, 71);
    // 128 cells across but 24 down make each cell 2 pixels wide and nearly 11 high, which reads as
    // upright blades.
    const float blades = Noise(u, v, 128, 24, 72);
    Rgb grass = glm::mix(Rgb(0.2f, 0.42f, 0.13f), Rgb(0.36f, 0.58f, 0.2f), patches);
    grass *= 0.8f + 0.35f * blades;
    // Replaces the colour after shading, so the rare straw-coloured pixels keep full brightness.
    if (Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 73) > 0.985f) grass = Rgb(0.75f, 0.72f, 0.35f);
    return glm::vec4(grass, 1);
  });
}

// ---- creatures ---------------------------------------------------------------------

PixelImage Fur(Rgb dark, Rgb light, int seed) {
  return Paint(kSize, [=](float u, float v) {
    // Long strands: noise squeezed across and stretched along v, over soft clumps.
    const float strands = Noise(u, v, 96, 12, seed);
    const float fine = Noise(u, v, 192, 24, seed + 1);
    const float clumps = Fbm(u, v, 8, 3, seed + 2);
    // The weights add up to 1.25, so the sum runs from -0.15 to 1.1 and the clamp flattens both
    // ends, for stronger contrast. With all three at 0.5 the result is 0.475.
    const float t = std::clamp(0.55f * strands + 0.25f * fine + 0.45f * clumps - 0.15f, 0.0f, 1.0f);
    return glm::vec4(glm::mix(dark, light, t), 1);
  });
}

PixelImage GorillaSkin() {
  return Paint(kSize, [](float u, float v) {
    const glm::vec2 cells = Voronoi(u, v, 24, 81);
    // Zero on the border between two cells and full once the second point is 0.2 further off than
    // the first, so creases are thin lines a quarter darker.
    const float crease = std::clamp((cells.y - cells.x) * 5.0f, 0.0f, 1.0f);
    const float tone = Fbm(u, v, 8, 3, 82);
    const Rgb skin = glm::mix(Rgb(0.16f, 0.14f, 0.14f), Rgb(0.3f, 0.26f, 0.25f), tone);
    return glm::vec4(skin * (0.75f + 0.25f * crease), 1);
  });
}

PixelImage Skin() {
  return Paint(128, [](float u, float v) {
    const float tone = Fbm(u, v, 4, 3, 91);
    const float pore = Noise(u, v, 64, 64, 92);
    return glm::vec4(Rgb(0.96f, 0.82f, 0.7f) * (0.93f + 0.06f * tone + 0.03f * pore), 1);
  });
}

// ---- materials ---------------------------------------------------------------------

PixelImage CarPaint() {
  return Paint(128, [](float u, float v) {
    // 128 matches the picture's size here, which gives one flake value per pixel. The result stays
    // between 0.9 and 1, nearly white, so the tint decides the paint's colour.
    const float flake = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 101);
    const float cloud = Fbm(u, v, 4, 3, 102);
    return glm::vec4(Rgb(0.9f + 0.06f * cloud + 0.04f * flake), 1);
  });
}

PixelImage Glass() {
  return Paint(128, [](float u, float v) {
    // Periodic in u and v so it tiles: a soft sky-to-dark band and one diagonal sheen.
    const float band = 0.5f + 0.5f * std::cos(v * kTwoPi);
    // The high power narrows a broad wave to a thin streak: 0.9 drops to about 0.28.
    const float sheen = std::pow(0.5f + 0.5f * std::cos((u + v) * kTwoPi), 12.0f);
    const Rgb glass = glm::mix(Rgb(0.12f, 0.16f, 0.22f), Rgb(0.35f, 0.45f, 0.55f), band);
    return glm::vec4(glass + Rgb(0.3f) * sheen, 0.3f);
  });
}

PixelImage Concrete() {
  return Paint(kSize, [](float u, float v) {
    const float base = Fbm(u, v, 8, 5, 111);
    // Cells 4 pixels wide and 64 high give faint vertical streaks.
    const float streak = Noise(u, v, 64, 4, 112);
    const float speck = Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 113);
    Rgb c = Rgb(0.62f, 0.61f, 0.58f) * (0.8f + 0.35f * base) * (0.92f + 0.1f * streak);
    if (speck > 0.96f) c *= 0.7f;
    return glm::vec4(c, 1);
  });
}

PixelImage Rubble() {
  return Paint(kSize, [](float u, float v) {
    int cell = 0;
    // The cell number feeds the tone hashes below, so every pixel of a chunk gets the same colour.
    const glm::vec2 d = Voronoi(u, v, 20, 121, &cell);
    const float crack = std::clamp((d.y - d.x) * 4.0f, 0.0f, 1.0f);
    const float tone = Hash(cell, 3, 122);
    Rgb chunk = glm::mix(Rgb(0.42f, 0.4f, 0.37f), Rgb(0.62f, 0.59f, 0.54f), tone);
    if (Hash(cell, 9, 123) < 0.12f) chunk = Rgb(0.5f, 0.34f, 0.27f);  // a broken brick among the concrete
    // Shade each chunk towards one side so it reads as a lump, and dust it over.
    chunk *= 0.8f + 0.3f * std::clamp(1.0f - d.x * 1.6f, 0.0f, 1.0f);
    // Dust goes on after the chunk's shading and before the cracks darken it, so the gaps stay
    // dark.
    chunk = glm::mix(chunk, Rgb(0.6f, 0.57f, 0.52f), 0.3f * Fbm(u, v, 8, 3, 124));
    return glm::vec4(chunk * (0.45f + 0.55f * crack), 1);
  });
}

PixelImage Cloth() {
  return Paint(128, [](float u, float v) {
    // In a 128-pixel picture u * 128 is the column plus a half, so the sine lands near 1 and -1 by
    // turns and threads alternate pixel by pixel. Another size would blur or alias the weave.
    const float warp = 0.5f + 0.5f * std::sin(u * 128.0f * 3.14159f);
    const float weft = 0.5f + 0.5f * std::sin(v * 128.0f * 3.14159f);
    const float fold = Fbm(u, v, 4, 2, 131);
    return glm::vec4(Rgb(0.86f + 0.05f * warp + 0.05f * weft) * (0.92f + 0.1f * fold), 1);
  });
}

PixelImage Camo() {
  return Paint(kSize, [](float u, float v) {
    const float a = Fbm(u, v, 4, 4, 141), b = Fbm(u, v, 6, 3, 142);
    // Later tests win, so brown covers dark green where both apply. The near-black test cannot
    // meet either, since it needs a and b below their limits.
    Rgb c = Rgb(0.42f, 0.45f, 0.3f);                  // olive
    if (a > 0.55f) c = Rgb(0.28f, 0.34f, 0.2f);       // dark green
    if (b > 0.6f) c = Rgb(0.45f, 0.37f, 0.25f);       // brown
    if (a < 0.35f && b < 0.42f) c = Rgb(0.14f, 0.14f, 0.12f);
    return glm::vec4(c * (0.92f + 0.1f * Noise(u, v, 64, 64, 143)), 0.4f);
  });
}

PixelImage Metal() {
  return Paint(128, [](float u, float v) {
    // 4 cells across and 128 down: each is 32 pixels long and one high, so the brushing runs along
    // u.
    const float brush = Noise(u, v, 4, 128, 151);
    const float wear = Fbm(u, v, 8, 3, 152);
    return glm::vec4(Rgb(0.6f) * (0.85f + 0.12f * brush + 0.08f * wear), 1);
  });
}

}  // namespace

std::span<const std::string_view> TextureGenerator::Names() { return kNames; }

bool TextureGenerator::Knows(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The fur seeds lie ten apart because Fur also uses the two numbers after the one it is given. A
// changed colour, seed or threshold alters a picture and so calls for a new kVersion.
std::optional<PixelImage> TextureGenerator::Generate(std::string_view name) {
  if (name == "windows_office") return WindowsOffice();
  if (name == "windows_brick") return WindowsBrick();
  if (name == "windows_glass") return WindowsGlass();
  if (name == "windows_residential") return WindowsResidential();
  if (name == "road") return Road();
  if (name == "pavement") return Pavement();
  if (name == "grass") return Grass();
  if (name == "fur_black") return Fur({0.06f, 0.06f, 0.07f}, {0.24f, 0.23f, 0.24f}, 201);
  if (name == "fur_brown") return Fur({0.2f, 0.11f, 0.06f}, {0.5f, 0.32f, 0.18f}, 211);
  if (name == "fur_silver") return Fur({0.32f, 0.33f, 0.36f}, {0.78f, 0.8f, 0.82f}, 221);
  if (name == "fur_golden") return Fur({0.42f, 0.26f, 0.1f}, {0.86f, 0.62f, 0.3f}, 231);
  if (name == "fur_snow") return Fur({0.7f, 0.74f, 0.8f}, {0.98f, 0.98f, 1.0f}, 241);
  if (name == "gorilla_skin") return GorillaSkin();
  if (name == "car_paint") return CarPaint();
  if (name == "glass") return Glass();
  if (name == "concrete") return Concrete();
  if (name == "rubble") return Rubble();
  if (name == "skin") return Skin();
  if (name == "cloth") return Cloth();
  if (name == "camo") return Camo();
  if (name == "metal") return Metal();
  return std::nullopt;
}

}  // namespace aq
