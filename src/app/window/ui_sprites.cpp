/*
 * DrawUiSprite matches a sprite name and builds its picture from filled shapes and strokes in the
 * caller's draw list, so no image files are read here. Icons are described in a Box, a centred
 * square with y upwards and coordinates of about -1 to 1, which lets one description serve
 * different sizes; panels, backdrops and toggles work from the full rectangle instead. Within a
 * picture, later shapes cover earlier ones, so the order of the calls matters. Shades and
 * highlights are derived from the colour passed in, so tinting a sprite recolours most of its
 * parts together.
 */
#include "app/window/ui_sprites.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/window/ui_fill.h"

namespace aq {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImU32 U32(const Color& c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the fraction k of the way to white: 0.5 with k = 0.2 becomes 0.6. Shade
// instead scales towards black; both keep alpha.
Color Tint(const Color& c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
// Multiplies the existing alpha rather than replacing it, so a translucent sprite stays
// translucent in its parts.
Color Alpha(const Color& c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// The frame icons are laid out in. At turns icon coordinates into screen pixels and flips y: with
// the centre at (50, 50) and s = 20, At(0.5, 1) is (60, 30).
struct Box {
  ImVec2 c;  // centre
  float s;   // half of the shorter side
  [[nodiscard]] ImVec2 At(float x, float y) const { return {c.x + x * s, c.y - y * s}; }  // y up, in half-sides
};
// Uses the shorter side so icons keep their proportions: a 200x100 rectangle gives s = 50, leaving
// 50 pixels free on the left and right.
Box Square(const Rect& r) { return {{r.x + r.width / 2, r.y + r.height / 2}, std::min(r.width, r.height) / 2}; }

void Panel(ImDrawList* dl, const Rect& r, const Color& c) {
  // Rounding follows the shorter side up to a cap: a 500x200 panel gets 24 pixels, while a 600x400
  // one would get 48 and is held at 28.
  const float round = std::min(28.0f, std::min(r.width, r.height) * 0.12f);
  ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
  // The shadow is the same shape 6 pixels lower and goes first, so just its bottom strip shows
  // below an opaque panel. It reaches outside the rectangle by that much.
  FillRect(dl, {a.x, a.y + 6}, {b.x, b.y + 6}, U32({0, 0, 0, 0.35f * c.a}), round);
  FillRect(dl, a, b, U32(c), round);
  // The sheen stops at 90 pixels, so tall panels do not turn light over a third of their height.
  FillRect(dl, a, {b.x, a.y + std::min(r.height * 0.35f, 90.0f)}, U32({1, 1, 1, 0.06f * c.a}), round,
           ImDrawFlags_RoundCornersTop);
  dl->AddRect(a, b, U32({1, 1, 1, 0.22f * c.a}), round, 0, 2.5f);
}

void Backdrop(ImDrawList* dl, const Rect& r, const Color& c) {
  ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
  // The corners go top left, top right, bottom right, bottom left, which makes this a vertical
  // fade from light to dark.
  dl->AddRectFilledMultiColor(a, b, U32(Tint(c, 0.12f)), U32(Tint(c, 0.12f)), U32(Shade(c, 0.45f)), U32(Shade(c, 0.45f)));
  // A skyline along the bottom edge says "city" behind the menus.
  const float base = b.y, w = r.width;
  const float heights[] = {0.18f, 0.3f, 0.22f, 0.4f, 0.26f, 0.34f, 0.2f, 0.44f, 0.28f, 0.24f, 0.36f, 0.19f};
  const int n = static_cast<int>(std::size(heights));
  for (int i = 0; i < n; ++i) {
    // Each tower fills a twelfth of the width less a small gap: at 1200 pixels wide, a 100-pixel
    // slot holds a tower of 85.6.
    float x0 = r.x + w * i / n, x1 = r.x + w * (i + 1) / n - w * 0.012f;
    FillRect(dl, {x0, base - r.height * heights[i]}, {x1, base}, U32(Alpha(Shade(c, 0.3f), 0.75f)));
  }
}

void Coin(ImDrawList* dl, const Box& b, const Color& c) {
  FillCircle(dl, b.c, b.s, U32(Shade(c, 0.72f)), 40);
  // The face is smaller and set slightly upwards, so the darker disc beneath shows 0.16 at the
  // bottom but 0.04 at the top, which reads as thickness.
  FillCircle(dl, b.At(0, 0.06f), b.s * 0.9f, U32(c), 40);
  dl->AddCircle(b.At(0, 0.06f), b.s * 0.64f, U32(Shade(c, 0.75f)), 40, std::max(1.5f, b.s * 0.1f));
  // FillRect wants the top left corner first, so with y upwards the first point has the larger y.
  FillRect(dl, b.At(-0.1f, 0.38f), b.At(0.1f, -0.26f), U32(Shade(c, 0.75f)), b.s * 0.05f);
  FillCircle(dl, b.At(-0.45f, 0.5f), b.s * 0.12f, U32({1, 1, 1, 0.7f * c.a}), 12);
}

void Gem(ImDrawList* dl, const Box& b, const Color& c) {
  // Both outlines run clockwise on screen, the direction FillConvex needs to put its soft edge on
  // the outside.
  ImVec2 top[] = {b.At(-0.9f, 0.3f), b.At(-0.5f, 0.8f), b.At(0.5f, 0.8f), b.At(0.9f, 0.3f)};
  FillConvex(dl, {top, 4}, U32(Tint(c, 0.35f)));
  ImVec2 low[] = {b.At(-0.9f, 0.3f), b.At(0.9f, 0.3f), b.At(0, -0.9f)};
  FillConvex(dl, {low, 3}, U32(c));
  dl->AddTriangleFilled(b.At(-0.3f, 0.3f), b.At(0.3f, 0.3f), b.At(0, -0.9f), U32(Tint(c, 0.2f)));
}

void Padlock(ImDrawList* dl, const Box& b, const Color& c) {
  const float th = std::max(2.0f, b.s * 0.16f);
  // In screen angles, kPi to 2 * kPi is the upper half of the circle, which forms the shackle's
  // bow.
  dl->PathArcTo(b.At(0, 0.2f), b.s * 0.42f, kPi, 2 * kPi, 24);
  dl->PathStroke(U32(Shade(c, 0.85f)), 0, th);
  // The legs continue the bow's ends at 0.42 either side and stop at 0, just below the body's top
  // edge at 0.05, so the body drawn next covers their ends.
  dl->AddLine(b.At(-0.42f, 0.2f), b.At(-0.42f, 0.0f), U32(Shade(c, 0.85f)), th);
  dl->AddLine(b.At(0.42f, 0.2f), b.At(0.42f, 0.0f), U32(Shade(c, 0.85f)), th);
  FillRect(dl, b.At(-0.68f, 0.05f), b.At(0.68f, -0.85f), U32(c), b.s * 0.14f);
  FillCircle(dl, b.At(0, -0.32f), b.s * 0.13f, U32(Shade(c, 0.45f)), 16);
  FillRect(dl, b.At(-0.05f, -0.35f), b.At(0.05f, -0.62f), U32(Shade(c, 0.45f)));
}

void Star(ImDrawList* dl, const Box& b, const Color& c, float scale = 0.95f) {
  ImVec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    // Points lie 36 degrees apart starting at the top, alternating between the full radius and
    // 0.42 of it to form tips and notches.
    float ang = kPi / 2 + i * kPi / 5, rad = (i % 2 ? 0.42f : 1.0f) * scale;
    pts[i] = b.At(std::cos(ang) * rad, std::sin(ang) * rad);
  }
  // A star is not convex: fill it as a centre fan.
  for (int i = 0; i < 10; ++i) dl->AddTriangleFilled(b.c, pts[i], pts[(i + 1) % 10], U32(c));
}

void Speaker(ImDrawList* dl, const Box& b, const Color& c, bool on) {
  ImVec2 body[] = {b.At(-0.62f, 0.22f), b.At(-0.3f, 0.22f), b.At(0.05f, 0.56f), b.At(0.05f, -0.56f), b.At(-0.3f, -0.22f), b.At(-0.62f, -0.22f)};
  FillConvex(dl, {body, 6}, U32(c));
  const float th = std::max(2.0f, b.s * 0.1f);
  if (on) {
    for (float rad : {0.3f, 0.52f}) {
      // The sound waves open to the right, spanning 180 / 3.2 = 56.25 degrees above and below the
      // horizontal.
      dl->PathArcTo(b.At(0.08f, 0), b.s * rad, -kPi / 3.2f, kPi / 3.2f, 16);
      dl->PathStroke(U32(c), 0, th);
    }
  } else {
    dl->AddLine(b.At(0.25f, 0.25f), b.At(0.65f, -0.25f), U32(c), th);
    dl->AddLine(b.At(0.25f, -0.25f), b.At(0.65f, 0.25f), U32(c), th);
  }
}

void Gear(ImDrawList* dl, const Box& b, const Color& c) {
  for (int i = 0; i < 8; ++i) {
    float ang = i * kPi / 4;
    ImVec2 d{std::cos(ang), std::sin(ang)}, p{-d.y, d.x};
    // Takes a distance along the tooth's direction and one sideways, so the same four corners
    // serve all eight teeth.
    auto at = [&](float along, float side) { return b.At(d.x * along + p.x * side, d.y * along + p.y * side); };
    ImVec2 q[] = {at(0.55f, -0.16f), at(0.92f, -0.12f), at(0.92f, 0.12f), at(0.55f, 0.16f)};
    FillConvex(dl, {q, 4}, U32(c));
  }
  // The disc reaches 0.66 while the teeth start at 0.55, so their inner ends lie under it and no
  // gap opens between them.
  FillCircle(dl, b.c, b.s * 0.66f, U32(c), 32);
  // A darker disc painted on top rather than a hole, so what lies behind the gear does not show
  // through it.
  FillCircle(dl, b.c, b.s * 0.28f, U32(Shade(c, 0.3f)), 24);
}

void Cross(ImDrawList* dl, const Box& b, const Color& c) {
  // The pixel minimum keeps the strokes visible when the icon is tiny; other icons here do the
  // same.
  const float th = std::max(3.0f, b.s * 0.26f);
  dl->AddLine(b.At(-0.6f, 0.6f), b.At(0.6f, -0.6f), U32(c), th);
  dl->AddLine(b.At(-0.6f, -0.6f), b.At(0.6f, 0.6f), U32(c), th);
}

void Plus(ImDrawList* dl, const Box& b, const Color& c) {
  const float th = std::max(3.0f, b.s * 0.28f);
  dl->AddLine(b.At(-0.65f, 0), b.At(0.65f, 0), U32(c), th);
  dl->AddLine(b.At(0, -0.65f), b.At(0, 0.65f), U32(c), th);
}

void Chevron(ImDrawList* dl, const Box& b, const Color& c, float dir) {
  // The tip sits at -0.4 * dir, so dir = 1 points left and -1 mirrors the shape to point right.
  ImVec2 pts[] = {b.At(0.25f * dir, 0.65f), b.At(-0.4f * dir, 0), b.At(0.25f * dir, -0.65f)};
  dl->AddPolyline(pts, 3, U32(c), 0, std::max(3.0f, b.s * 0.3f));
}

void PlayTriangle(ImDrawList* dl, const Box& b, const Color& c) {
  dl->AddTriangleFilled(b.At(-0.45f, 0.62f), b.At(0.65f, 0), b.At(-0.45f, -0.62f), U32(c));
}

void Video(ImDrawList* dl, const Box& b, const Color& c) {
  FillRect(dl, b.At(-0.85f, 0.5f), b.At(0.4f, -0.5f), U32(c), b.s * 0.12f);
  dl->AddTriangleFilled(b.At(0.45f, 0.05f), b.At(0.9f, 0.4f), b.At(0.9f, -0.4f), U32(c));
  dl->AddTriangleFilled(b.At(-0.4f, 0.25f), b.At(0.05f, 0), b.At(-0.4f, -0.25f), U32(Shade(c, 0.35f)));
}

void Gift(ImDrawList* dl, const Box& b, const Color& c) {
  FillRect(dl, b.At(-0.75f, 0.1f), b.At(0.75f, -0.8f), U32(c), b.s * 0.08f);
  // The lid overhangs the box by 0.1 on either side, and the ribbon comes after both so that it
  // crosses them.
  FillRect(dl, b.At(-0.85f, 0.4f), b.At(0.85f, 0.1f), U32(Tint(c, 0.2f)), b.s * 0.08f);
  FillRect(dl, b.At(-0.12f, 0.4f), b.At(0.12f, -0.8f), U32(Shade(c, 0.55f)));
  dl->AddCircle(b.At(-0.25f, 0.58f), b.s * 0.2f, U32(c), 12, std::max(2.0f, b.s * 0.1f));
  dl->AddCircle(b.At(0.25f, 0.58f), b.s * 0.2f, U32(c), 12, std::max(2.0f, b.s * 0.1f));
}

void Wheel(ImDrawList* dl, const Box& b, const Color& c) {
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    float a0 = i * 2 * kPi / n, a1 = (i + 1) * 2 * kPi / n;
    dl->PathLineTo(b.c);
    dl->PathArcTo(b.c, b.s * 0.9f, a0, a1, 8);
    // Neighbouring wedges differ in shade. The count has to stay even, or the last and first
    // wedges would match where they meet.
    FillPath(dl, U32(i % 2 ? c : Shade(c, 0.6f)));
  }
  dl->AddCircle(b.c, b.s * 0.9f, U32(Tint(c, 0.4f)), 32, std::max(2.0f, b.s * 0.08f));
  FillCircle(dl, b.c, b.s * 0.18f, U32(Tint(c, 0.6f)), 16);
}

void Reload(ImDrawList* dl, const Box& b, const Color& c) {
  const float th = std::max(3.0f, b.s * 0.22f);
  // Sweeps 288 degrees clockwise from the upper right, leaving a 72-degree gap for the arrow.
  dl->PathArcTo(b.c, b.s * 0.58f, -kPi * 0.15f, kPi * 1.45f, 28);
  dl->PathStroke(U32(c), 0, th);
  // The arc starts at -0.15 * kPi in screen angles; At has y upwards, so the same point takes a
  // positive angle here. Keep both angles and the 0.58 radius in step, or the arrowhead leaves the
  // arc's end.
  const ImVec2 tip = b.At(std::cos(kPi * 0.15f) * 0.58f, std::sin(kPi * 0.15f) * 0.58f);
  dl->AddTriangleFilled({tip.x - b.s * 0.32f, tip.y - b.s * 0.05f}, {tip.x + b.s * 0.3f, tip.y - b.s * 0.1f},
                        {tip.x + b.s * 0.02f, tip.y + b.s * 0.38f}, U32(c));
}

void Toggle(ImDrawList* dl, const Rect& r, const Color& c, bool on) {
  ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
  const float rad = r.height / 2;
  // The off state has its own fixed grey and takes just the alpha from the sprite's colour.
  FillRect(dl, a, b, U32(on ? c : Color{0.35f, 0.38f, 0.43f, c.a}), rad);
  dl->AddRect(a, b, U32({0, 0, 0, 0.3f * c.a}), rad, 0, 2);
  // The knob's centre stays half the height away from the end, so its curve follows the track's
  // rounded cap.
  const float kx = on ? b.x - rad : a.x + rad;
  FillCircle(dl, {kx, a.y + rad + 2}, rad * 0.8f, U32({0, 0, 0, 0.25f * c.a}), 24);
  FillCircle(dl, {kx, a.y + rad}, rad * 0.8f, U32({1, 1, 1, c.a}), 24);
  ImFont* font = ImGui::GetFont();
  const char* word = on ? "ON" : "OFF";
  const float size = r.height * 0.42f;
  ImVec2 ext = font->CalcTextSizeA(size, FLT_MAX, 0, word);
  // ON is centred in the space left of the knob, plus 4 pixels. The OFF sum reduces to centring
  // the word a quarter of the width from the right edge: on a 100x40 toggle at x = 0, a word 30
  // wide starts at 75 - 15 = 60.
  const float tx = on ? a.x + (r.width - 2 * rad - ext.x) / 2 + 4 : b.x - 2 * rad + (2 * rad - ext.x) / 2 - r.width * 0.25f + rad;
  // OFF is kept from starting before 2 * rad, so a wide word does not run under the knob on the
  // left.
  dl->AddText(font, size, {on ? tx : std::max(tx, a.x + 2 * rad), a.y + (r.height - ext.y) / 2}, IM_COL32(255, 255, 255, 230), word);
}

// A button face in c with a white icon on it.
void IconButton(ImDrawList* dl, const Rect& r, const Color& c, void (*iconFn)(ImDrawList*, const Box&, const Color&)) {
  // These proportions repeat the "button" look in the UI drawer's DrawImage; change both together
  // or icon buttons stop matching the others.
  const float round = std::min(r.width, r.height) * 0.22f;
  ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
  FillRect(dl, a, b, U32(c), round);
  FillRect(dl, a, {b.x, a.y + r.height * 0.45f}, U32({1, 1, 1, 0.18f * c.a}), round, ImDrawFlags_RoundCornersTop);
  dl->AddRect(a, b, U32(Shade(c, 0.55f)), round, 0, std::max(2.0f, r.height * 0.04f));
  Box box = Square(r);
  // Shrinking the box leaves a margin around the icon without touching the icon's own coordinates.
  box.s *= 0.6f;
  iconFn(dl, box, {1, 1, 1, c.a});
}

}  // namespace

// Names have to match exactly. For an unknown name it adds nothing to the list and returns false,
// which callers use as the cue to draw their own fallback.
bool DrawUiSprite(ImDrawList* dl, std::string_view sprite, const Rect& r, const Color& c) {
  const Box b = Square(r);
  if (sprite == "panel") Panel(dl, r, c);
  else if (sprite == "backdrop") Backdrop(dl, r, c);
  else if (sprite == "fade_right") {
    // The colour on the left edge fading out to the right: a shade behind a menu column.
    const ImU32 solid = U32(c), clear = U32(Alpha(c, 0));
    // The clear corners keep the same red, green and blue with zero alpha, so just the opacity
    // changes across the fade.
    dl->AddRectFilledMultiColor({r.x, r.y}, {r.x + r.width, r.y + r.height}, solid, clear, clear, solid);
  }
  else if (sprite == "coin") Coin(dl, b, c);
  else if (sprite == "gem") Gem(dl, b, c);
  else if (sprite == "lock") Padlock(dl, b, c);
  else if (sprite == "lock_cover") {
    // The same rounding as the buttons, so the cover's corners line up with a button of the same
    // size underneath.
    const float round = std::min(r.width, r.height) * 0.22f;
    FillRect(dl, {r.x, r.y}, {r.x + r.width, r.y + r.height}, U32(c), round);
    Box pad = b;
    pad.s *= 0.55f;
    // The padlock keeps a fixed opaque gold, so it stays readable however faint the cover's colour
    // is.
    Padlock(dl, pad, {1.0f, 0.82f, 0.25f, 1});
  } else if (sprite == "star") Star(dl, b, c);
  else if (sprite == "sound_on") IconButton(dl, r, c, [](ImDrawList* d, const Box& x, const Color& k) { Speaker(d, x, k, true); });
  else if (sprite == "sound_off") IconButton(dl, r, Shade(c, 0.6f), [](ImDrawList* d, const Box& x, const Color& k) { Speaker(d, x, k, false); });
  else if (sprite == "toggle_on") Toggle(dl, r, c, true);
  else if (sprite == "toggle_off") Toggle(dl, r, c, false);
  else if (sprite == "gear") Gear(dl, b, c);
  else if (sprite == "close") Cross(dl, b, c);
  else if (sprite == "plus") Plus(dl, b, c);
  else if (sprite == "arrow_left") Chevron(dl, b, c, 1);
  else if (sprite == "arrow_right") Chevron(dl, b, c, -1);
  else if (sprite == "play") PlayTriangle(dl, b, c);
  else if (sprite == "video") Video(dl, b, c);
  else if (sprite == "gift") Gift(dl, b, c);
  else if (sprite == "wheel") Wheel(dl, b, c);
  else if (sprite == "reload") Reload(dl, b, c);
  else return false;
  return true;
}

}  // namespace aq
