/*
 * Draw walks the world's rectangles in the order PointerRouter gives, picks a look for each from
 * the components on its object, and appends the shapes to one ImGui draw list, so later rectangles
 * cover earlier ones. An object gets at most one base look (progress bar, round control or image),
 * then any wheel, text and button shade on top. Named sprites are tried through DrawUiSprite
 * first, with plain shapes as the fallback. LoadFonts has to run before text can appear, since
 * DrawText skips a null font.
 */
#include "app/window/ui_drawer.h"

#include <imgui.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/window/ui_fill.h"
#include "app/window/ui_sprites.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/input/joystick.h"
#include "platform/input/touch_button.h"
#include "platform/packages/wheel/wheel_of_fortune.h"
#include "platform/ui/pointer_router.h"

namespace aq {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Alpha is scaled before clamping, and channels round to the nearest byte: an alpha of 0.35 with a
// scale of 0.6 is 0.21, which becomes 54.
ImU32 ToU32(const Color& c, float alphaScale = 1.0f) {
  auto b = [](float v) { return static_cast<int>(std::lround(Math::Clamp01(v) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alphaScale));
}

Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A target reticle: a ring with four ticks, turned by the rectangle's rotation so a
// spinning marker reads as spinning.
void DrawReticle(ImDrawList* dl, const Image& img, const Rect& r, float degrees) {
  ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
  float rad = std::min(r.width, r.height) / 2;
  if (rad < 1.0f) return;
  ImU32 col = ToU32(img.color);
  float thick = std::max(2.0f, rad * 0.14f);
  dl->AddCircle(c, rad * 0.62f, col, 40, thick);
  FillCircle(dl, c, rad * 0.12f, col, 16);
  // Screen y grows downwards, so a counter-clockwise turn is a negative screen angle.
  float base = -degrees * kPi / 180.0f;
  // The ticks sit a quarter turn apart and run from the ring at 0.62 of the radius out to the full
  // radius.
  for (int i = 0; i < 4; ++i) {
    float ang = base + static_cast<float>(i) * kPi / 2;
    ImVec2 dir{std::cos(ang), std::sin(ang)};
    dl->AddLine({c.x + dir.x * rad * 0.62f, c.y + dir.y * rad * 0.62f}, {c.x + dir.x * rad, c.y + dir.y * rad}, col, thick);
  }
}

// Tries the looks from most to least specific: reticle, drawn sprite, circle, then a rectangle cut
// to the fill amount.
void DrawImage(ImDrawList* dl, const Image& img, const Rect& r, float degrees) {
  ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
  if (img.sprite == "reticle") {
    DrawReticle(dl, img, r, degrees);
    return;
  }
  float fill = Math::Clamp01(img.fillAmount);
  bool rounded = !img.sprite.empty();
  float rounding = rounded ? std::min(r.width, r.height) * 0.22f : 0.0f;
  // Sprite pictures cannot be cut to a fraction, so a partly filled image goes on to the plain
  // shapes. So does a name DrawUiSprite does not know, such as "circle" or "button".
  if (fill >= 1.0f && DrawUiSprite(dl, img.sprite, r, img.color)) return;
  if (img.sprite == "circle") {
    FillCircle(dl, {(a.x + b.x) / 2, (a.y + b.y) / 2}, std::min(r.width, r.height) / 2, ToU32(img.color), 48);
    return;
  }
  if (fill < 1.0f) {
    switch (img.fillMethod) {
      // Horizontal keeps the left edge and vertical the bottom one: an image 200 wide at 0.25
      // keeps its left 50 pixels, and one 200 high its lowest 50.
      case FillMethod::Horizontal: b.x = a.x + r.width * fill; break;
      case FillMethod::Vertical: a.y = b.y - r.height * fill; break;
      case FillMethod::Radial360: {
        ImVec2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
        float rad = std::min(r.width, r.height) / 2;
        dl->PathLineTo(c);
        // With y downwards, -kPi / 2 points up and growing angles turn clockwise, so a fill of
        // 0.25 ends at three o'clock.
        dl->PathArcTo(c, rad, -kPi / 2, -kPi / 2 + 2 * kPi * fill, 48);
        FillPath(dl, ToU32(img.color));
        return;
      }
    }
  }
  // A horizontal or vertical fill of zero leaves no area, so it ends here before the button trim
  // could draw a stray rim.
  if (b.x <= a.x || b.y <= a.y) return;
  FillRect(dl, a, b, ToU32(img.color), rounding);
  if (img.sprite == "button") {
    // A lighter top band and a dark rim make a button read as pressable.
    FillRect(dl, a, {b.x, a.y + (b.y - a.y) * 0.45f}, ToU32({1, 1, 1, 0.18f * img.color.a}), rounding,
             ImDrawFlags_RoundCornersTop);
    dl->AddRect(a, b, ToU32(Darker(img.color, 0.55f)), rounding, 0, std::max(2.0f, r.height * 0.04f));
  }
}

// The touch controls read as round pads: the joystick a ring with a round thumb, touch
// buttons round keys.
void DrawRoundControl(ImDrawList* dl, const Image* img, const Rect& r, bool ring) {
  ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
  float rad = std::min(r.width, r.height) / 2;
  // A control without an image still shows, as a faint white pad.
  Color col = img ? img->color : Color{1, 1, 1, 0.35f};
  FillCircle(dl, c, rad, ToU32(col, ring ? 0.6f : 1.0f), 48);
  // The constant 0.2 keeps the rim visible even when the image's own alpha is zero. Insetting by
  // 1.5 pixels keeps most of the stroke within the pad.
  dl->AddCircle(c, rad - 1.5f, ToU32({1, 1, 1, 0.55f * col.a + 0.2f}), 48, ring ? 4.0f : 3.0f);
}

void DrawProgress(ImDrawList* dl, const Material& m, const Image* back, const Rect& r) {
  float p = Math::Clamp01(m.GetFloat("_Progress", 0));
  float rounding = r.height * 0.5f;
  ImU32 trough = back && back->enabled() ? ToU32(back->color) : IM_COL32(40, 40, 40, 255);
  FillRect(dl, {r.x, r.y}, {r.x + r.width, r.y + r.height}, trough, rounding);
  if (p > 0)
    FillRect(dl, {r.x, r.y}, {r.x + std::max(r.height, r.width * p), r.y + r.height}, ToU32(m.color), rounding);
  dl->AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, IM_COL32(255, 255, 255, 90), rounding, 0, 2);
}

void DrawText(ImDrawList* dl, ImFont* font, const Text& t, const Rect& r, float scale) {
  if (t.text.empty() || !font) return;
  float size = std::max(6.0f, static_cast<float>(t.fontSize) * scale);
  // Measured with the same wrap width as the drawing below, so wrapped lines count towards the
  // height used for alignment.
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, r.width, t.text.c_str());
  // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row 1,
  // which is middle right.
  int a = static_cast<int>(t.alignment);
  int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float x = r.x + (col == 0 ? 0 : col == 1 ? (r.width - extent.x) / 2 : r.width - extent.x);
  float y = r.y + (row == 0 ? 0 : row == 1 ? (r.height - extent.y) / 2 : r.height - extent.y);
  // A soft shadow keeps light text readable over the 3D view.
  float luminance = 0.3f * t.color.r + 0.6f * t.color.g + 0.1f * t.color.b;
  if (luminance > 0.5f)
    dl->AddText(font, size, {x + size * 0.05f, y + size * 0.06f}, IM_COL32(0, 0, 0, static_cast<int>(110 * t.color.a)),
              t.text.c_str(), nullptr, r.width);
  dl->AddText(font, size, {x, y}, ToU32(t.color), t.text.c_str(), nullptr, r.width);
}

// A wheel of fortune: its slices clockwise from the top, turned by the wheel's angle, with
// each piece's caption, a rim, a hub and the pointer at the top.
void DrawWheel(ImDrawList* dl, ImFont* font, const WheelOfFortune& wheel, const Rect& r, float scale) {
  const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
  const float rad = std::min(r.width, r.height) / 2;
  if (rad < 2) return;
  const std::size_t n = wheel.pieces.size();
  FillCircle(dl, c, rad, IM_COL32(60, 40, 20, 255), 96);
  // With no pieces the loop does not run, so neither this division nor 96 / n below sees a zero.
  const float slice = n ? 2 * kPi / static_cast<float>(n) : 0;
  const float turn = wheel.angle * kPi / 180.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const WheelPiece& p = wheel.pieces[i];
    // The first piece starts at the top and the rest follow clockwise: with six pieces and no
    // turn, piece 1 begins 60 degrees past the top.
    const float a0 = -kPi / 2 + turn + slice * static_cast<float>(i);
    dl->PathLineTo(c);
    // Shares about 96 segments among the slices, with at least 8 each: six pieces get 16, while
    // twenty would get 4 and are raised to 8.
    dl->PathArcTo(c, rad * 0.94f, a0, a0 + slice, std::max(8, static_cast<int>(96 / n)));
    FillPath(dl, ToU32(p.color));
    dl->AddLine(c, {c.x + std::cos(a0) * rad * 0.94f, c.y + std::sin(a0) * rad * 0.94f}, IM_COL32(255, 255, 255, 140),
                2.0f);
    const float mid = a0 + slice / 2;
    if (!p.Icon.empty()) {
      const ImVec2 at{c.x + std::cos(mid) * rad * 0.80f, c.y + std::sin(mid) * rad * 0.80f};
      const float s = rad * 0.16f;
      // An icon name that DrawUiSprite does not know becomes a gold dot, so the slice still shows
      // a mark.
      if (!DrawUiSprite(dl, p.Icon, Rect{at.x - s / 2, at.y - s / 2, s, s}, Color{1.0f, 0.82f, 0.25f, 1}))
        FillCircle(dl, at, s / 2, IM_COL32(255, 205, 60, 255), 20);
    }
    if (font) {
      // A piece without a label shows its amount instead.
      const std::string label = p.Label.empty() ? std::to_string(p.Amount) : p.Label;
      const float size = std::max(8.0f, 30.0f * scale);
      const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, label.c_str());
      const ImVec2 at{c.x + std::cos(mid) * rad * 0.56f - extent.x / 2, c.y + std::sin(mid) * rad * 0.56f - extent.y / 2};
      dl->AddText(font, size, {at.x + 2, at.y + 2}, IM_COL32(0, 0, 0, 120), label.c_str());
      dl->AddText(font, size, at, IM_COL32(255, 255, 255, 255), label.c_str());
    }
  }
  // Centred at 0.97 with a thickness of 0.06, the rim spans 0.94 to 1.00 of the radius and meets
  // the outer ends of the slices. Change these numbers together with the 0.94 above.
  dl->AddCircle(c, rad * 0.97f, IM_COL32(255, 215, 90, 255), 96, rad * 0.06f);
  FillCircle(dl, c, rad * 0.14f, IM_COL32(250, 240, 220, 255), 40);
  dl->AddCircle(c, rad * 0.14f, IM_COL32(120, 80, 30, 255), 40, 3.0f);
  const float w = rad * 0.11f;
  // Placed without the wheel's angle, so the pointer stays still while the slices turn beneath it.
  dl->AddTriangleFilled({c.x - w, r.y - w * 0.6f}, {c.x + w, r.y - w * 0.6f}, {c.x, r.y + w * 1.4f},
                        IM_COL32(230, 40, 40, 255));
  dl->AddTriangle({c.x - w, r.y - w * 0.6f}, {c.x + w, r.y - w * 0.6f}, {c.x, r.y + w * 1.4f},
                  IM_COL32(255, 255, 255, 220), 2.0f);
}

// True while the primary pointer is held down inside r (screen pixels).
bool PressedOver(const Rect& r) {
  // ImGui::GetIO needs a context, so without one nothing counts as pressed.
  if (ImGui::GetCurrentContext() == nullptr) return false;
  const ImGuiIO& io = ImGui::GetIO();
  return io.MouseDown[0] && r.Contains({io.MousePos.x, io.MousePos.y});
}

}  // namespace

void UiDrawer::LoadFonts(const char* fontDir) {
  ImGuiIO& io = ImGui::GetIO();
  std::string path = std::string(fontDir) + "/DejaVuSans-Bold.ttf";
  // Added first so that Fonts[0] exists as the fallback when the file yields no font.
  io.Fonts->AddFontDefault();
  font_ = io.Fonts->AddFontFromFileTTF(path.c_str(), 48.0f);
  if (!font_) font_ = io.Fonts->Fonts[0];
}

void UiDrawer::Draw(const World& world, ImDrawList* dl) const {
  Vector2 screen = Screen::size();
  for (RectTransform* rt : PointerRouter::DrawOrder(world)) {
    GameObject* go = rt->gameObject();
    Rect r = rt->ScreenRect(screen);
    Canvas* canvas = rt->GetCanvas();
    // Text outside a canvas keeps its nominal size.
    float scale = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    const auto* img = go->GetComponent<Image>();
    const auto* mat = go->GetComponent<Material>();
    bool joystick = go->GetComponent<Joystick>() != nullptr;
    // The thumb is recognised by its parent: a direct child of a joystick object gets the round
    // look.
    bool thumb = !joystick && go->transform()->parent() &&
                 go->transform()->parent()->gameObject()->GetComponent<Joystick>() != nullptr;
    bool touchButton = go->GetComponent<TouchButton>() != nullptr;
    bool progressBar = mat && mat->enabled() && mat->shader == "ProgressBar";
    if (progressBar) {
      // A progress bar takes the place of the object's image, which then supplies just the
      // trough's colour.
      DrawProgress(dl, *mat, img, r);
    } else if (joystick || thumb || touchButton) {
      if (!img || img->enabled()) DrawRoundControl(dl, img, r, joystick);
    } else if (img && img->enabled()) {
      DrawImage(dl, *img, r, go->transform()->eulerAngles().z);
    }
    if (const auto* wheel = go->GetComponent<WheelOfFortune>(); wheel && wheel->enabled())
      DrawWheel(dl, font_, *wheel, r, scale);
    if (const auto* t = go->GetComponent<Text>(); t && t->enabled()) DrawText(dl, font_, *t, r, scale);
    // Comes after the text, so the shade dims the caption along with the face. A button that is
    // not interactable gets the darker shade and does not react to a press.
    if (const auto* b = go->GetComponent<Button>(); b && img) {
      const float rounding = std::min(r.width, r.height) * 0.22f;
      if (!b->interactable) {
        FillRect(dl, {r.x, r.y}, {r.x + r.width, r.y + r.height}, IM_COL32(0, 0, 0, 110), rounding);
      } else if (PressedOver(r)) {
        // A held press darkens the button, so it reads as pushed in.
        FillRect(dl, {r.x, r.y}, {r.x + r.width, r.y + r.height}, IM_COL32(0, 0, 0, 70), rounding);
      }
    }
  }
}

}  // namespace aq
