#pragma once
// The UI data model: canvases, rectangles, images, texts and buttons. Drawing is done by
// the window; the router (pointer_router.h) sends presses to buttons.
#include <span>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace aq {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner (canvas units, y up)
  [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  [[nodiscard]] Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

/// How a canvas scales to a screen of another shape than its reference resolution:
/// WidthOrHeight blends the two by matchWidthOrHeight; Expand keeps the whole reference
/// rectangle on screen (a narrow window gets a taller canvas, so edge-anchored buttons
/// stay visible); Shrink fills the screen with the reference rectangle (cropping).
enum class CanvasMatchMode { WidthOrHeight, Expand, Shrink };

/// Root of a UI tree, laid out in reference-resolution units and scaled to the screen.
class Canvas : public Component {
  AQ_COMPONENT(Canvas)
  Vector2 referenceResolution{1280, 720};
  /// Expand by default: at the reference shape every mode agrees, and in any other shape
  /// (a narrow or a very wide window) it is the one that keeps every button on screen.
  CanvasMatchMode matchMode = CanvasMatchMode::Expand;
  /// 0 matches the screen width, 1 the height, in between a log blend (WidthOrHeight mode).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  /// Screen pixels per canvas unit for a screen size.
  [[nodiscard]] float ScaleFactor(Vector2 screen) const;
  /// Size of the canvas in canvas units for a screen size.
  [[nodiscard]] Vector2 CanvasSize(Vector2 screen) const;
};

/// Placement of a UI element inside its parent's rectangle.
class RectTransform : public Component {
  AQ_COMPONENT(RectTransform)
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  /// The rectangle in canvas units (y up), scale of the transform applied around the pivot.
  [[nodiscard]] Rect CanvasRect(Vector2 screen) const;
  /// The rectangle in screen pixels, y down (top-left origin).
  [[nodiscard]] Rect ScreenRect(Vector2 screen) const;

  /// The pivot's position on the current screen in pixels, origin bottom-left, y up (the
  /// world position of an element on a screen-space overlay). Reflected as "screenPosition".
  [[nodiscard]] Vector2 screenPosition() const;
  /// Moves the element so its pivot lands on the pixel position (through anchoredPosition).
  void SetScreenPosition(Vector2 pixels);
  /// The rectangle's own size (before its transform's scale) in pixels of the current
  /// screen. Reflected as "screenSize".
  [[nodiscard]] Vector2 screenSize() const;
  /// Resizes the rectangle to the pixel size (through sizeDelta); negative sizes become 0.
  void SetScreenSize(Vector2 pixels);
  [[nodiscard]] Canvas* GetCanvas() const;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Image : public Component {
  AQ_COMPONENT(Image)
  /// Name of the picture (a procedural picture of the renderer, or empty for a plain colour).
  std::string sprite;
  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;
  void SetSprite(std::string s) { sprite = std::move(s); }
};

class Text : public Component {
  AQ_COMPONENT(Text)
  std::string text;
  int fontSize = 32;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool raycastTarget = false;
  void SetText(std::string t) { text = std::move(t); }
};

/// One call a button makes when pressed: a method of a component on a target object,
/// with at most one argument. Component "GameObject" offers SetActive.
struct ButtonBinding {
  AQ_TYPE(ButtonBinding)
  Ref<GameObject> target;
  std::string component;
  std::string method;
  Value argument;
};

/// Calls each binding in order; a missing target or method is skipped with one log line
/// that names owner.
void CallBindings(std::span<const ButtonBinding> bindings, std::string_view owner);

class Button : public Component {
  AQ_COMPONENT(Button)
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  /// Runs every binding in order; a missing target or method is skipped with one log line.
  void Press();
};

/// Named float and colour parameters of a drawn material (a progress bar's "_Progress").
class Material : public Component {
  AQ_COMPONENT(Material)
  struct Param {
    AQ_TYPE(Param)
    std::string name;
    float value = 0;
  };
  std::vector<Param> floats;
  /// Shader look the renderer uses for this element ("ProgressBar", ...).
  std::string shader;
  Color color{1, 1, 1, 1};
  void SetFloat(std::string_view name, float v);
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  [[nodiscard]] float GetFloat(std::string_view name, float def = 0) const;
};

void RegisterUiTypes();

}  // namespace aq
