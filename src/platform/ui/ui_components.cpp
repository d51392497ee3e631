/*
 * Lays out UI elements, scales them to the screen and carries a button press to the methods bound
 * to it. A rectangle is worked out on demand, climbing from the element through its parents in
 * canvas units with y up; the canvas scale factor then turns units into pixels. The pixel setters
 * measure the present result and correct anchoredPosition or sizeDelta by the difference. No
 * layout result is kept, so a changed anchor, parent or screen size counts at the next call.
 * CallBindings reaches component methods by the names that the Reflect functions publish.
 */
#include "platform/ui/ui_components.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"

namespace aq {

AQ_DEFINE_TYPE(Canvas, Component)
void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchMode", &Canvas::matchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

// Zero or negative sizes count as 1, which keeps the divisions and logarithms below defined.
float Canvas::ScaleFactor(Vector2 screen) const {
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
  float sw = screen.x > 0 ? screen.x : 1, sh = screen.y > 0 ? screen.y : 1;
  // With a 1280x720 reference and a 640x720 screen the ratios are 0.5 and 1: Expand takes 0.5,
  // Shrink takes 1.
  if (matchMode == CanvasMatchMode::Expand) return std::min(sw / rw, sh / rh);
  if (matchMode == CanvasMatchMode::Shrink) return std::max(sw / rw, sh / rh);
  float m = Math::Clamp01(matchWidthOrHeight);
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at m = 0.5 give
  // logs 1 and -1, whose middle 0 yields a factor of 1. A plain average would give 1.25.
  float logW = std::log2(sw / rw), logH = std::log2(sh / rh);
  return std::exp2(logW + (logH - logW) * m);
}

// A factor of 0.5 on a 640x720 screen gives a canvas of 1280x1440 units.
Vector2 Canvas::CanvasSize(Vector2 screen) const { return screen / ScaleFactor(screen); }

AQ_DEFINE_TYPE(RectTransform, Component)
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  // screenPosition and screenSize are computed, so they go through a getter and setter instead of
  // a field. Their setters are also listed as methods, which is how CallBindings can find them.
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property("screenPosition", &RectTransform::screenPosition, &RectTransform::SetScreenPosition)
      .Property("screenSize", &RectTransform::screenSize, &RectTransform::SetScreenSize)
      .Method("SetScreenPosition", &RectTransform::SetScreenPosition)
      .Method("SetScreenSize", &RectTransform::SetScreenSize);
}

// Null without an owning object or a canvas; ScreenRect and PixelsPerUnit then use a scale of 1.
Canvas* RectTransform::GetCanvas() const {
  GameObject* go = gameObject();
  return go ? go->GetComponentInParent<Canvas>() : nullptr;
}

Rect RectTransform::CanvasRect(Vector2 screen) const {
  GameObject* go = gameObject();
  Canvas* own = go ? go->GetComponent<Canvas>() : nullptr;
  // An element with its own Canvas ends the recursion: it fills the whole canvas from 0,0, and its
  // anchors, offset and scale play no part.
  if (own) {
    Vector2 s = own->CanvasSize(screen);
    return {0, 0, s.x, s.y};
  }
  // Stands in when there is no parent, or the parent has neither a RectTransform nor a Canvas.
  Rect parentRect{0, 0, 1280, 720};
  Transform* p = transform() ? transform()->parent() : nullptr;
  if (p) {
    if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) {
      parentRect = prt->CanvasRect(screen);
    } else if (auto* pc = p->gameObject()->GetComponent<Canvas>()) {
      Vector2 s = pc->CanvasSize(screen);
      parentRect = {0, 0, s.x, s.y};
    }
  }
  Vector2 pmin{parentRect.x, parentRect.y}, psize{parentRect.width, parentRect.height};
  // Anchors are fractions of the parent rectangle. Equal anchors make a point, so sizeDelta is the
  // size itself; separate anchors make a span, and sizeDelta is added to it. Anchors 0 and 1
  // across 1280 units with sizeDelta -40 give a width of 1240.
  Vector2 amin = pmin + psize * anchorMin;
  Vector2 amax = pmin + psize * anchorMax;
  Vector2 size = (amax - amin) + sizeDelta;
  // The pivot serves twice: here it picks the reference point between the anchors, and below it
  // picks the point of the element placed there.
  Vector2 anchorRef = amin + (amax - amin) * pivot;
  Vector2 pivotPos = anchorRef + anchoredPosition;
  Vector3 sc = transform() ? transform()->localScale : Vector3(1);
  Vector2 scaled{size.x * sc.x, size.y * sc.y};
  // Scaling leaves the pivot in place. A default 100x100 element centred in 1280x720 has its pivot
  // at 640,360 and its corner at 590,310; at scale 2 the corner moves to 540,260.
  Vector2 lo = pivotPos - scaled * pivot;
  Rect r{lo.x, lo.y, scaled.x, scaled.y};
  // A negative scale or size gives a negative extent, which Rect::Contains could never match.
  // Moving the corner keeps the same area: x 690 with width -100 becomes x 590 with width 100.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

Rect RectTransform::ScreenRect(Vector2 screen) const {
  Canvas* c = GetCanvas();
  float k = c ? c->ScaleFactor(screen) : 1.0f;
  Rect r = CanvasRect(screen);
  // The flip to y down needs the top edge, hence r.y + r.height. On a 720-pixel-high screen at k =
  // 1, a rectangle from y 0 to 100 starts at 620.
  return {r.x * k, screen.y - (r.y + r.height) * k, r.width * k, r.height * k};
}

namespace {
// Screen pixels per canvas unit for the element's canvas on the current screen.
float PixelsPerUnit(const RectTransform& rt) {
  const Canvas* c = rt.GetCanvas();
  const float k = c ? c->ScaleFactor(Screen::size()) : 1.0f;
  // The setters divide by this value, so it must be finite and above zero.
  return std::isfinite(k) && k > 0 ? k : 1.0f;
}
}  // namespace

Vector2 RectTransform::screenPosition() const {
  // The pivot of the scaled rectangle is the pivot of the unscaled one.
  const Rect r = CanvasRect(Screen::size());
  const Vector2 pivotPos{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  return pivotPos * PixelsPerUnit(*this);
}

void RectTransform::SetScreenPosition(Vector2 pixels) {
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  // One unit of anchoredPosition moves the pivot by one canvas unit whatever the anchors are, so
  // adding the difference is enough. With the pivot at pixel 320 and 0.5 pixels per unit, a target
  // of 400 adds 160 units.
  anchoredPosition += (pixels - screenPosition()) / PixelsPerUnit(*this);
}

Vector2 RectTransform::screenSize() const {
  const Vector3 sc = transform() ? transform()->localScale : Vector3(1);
  const Rect r = CanvasRect(Screen::size());
  // CanvasRect includes the scale and has made extents positive, so the scale's absolute value is
  // divided out. A zero scale reads as size 0 instead of dividing by zero.
  auto unscale = [](float v, float s) { return s != 0 ? v / std::fabs(s) : 0.0f; };
  return Vector2{unscale(r.width, sc.x), unscale(r.height, sc.y)} * PixelsPerUnit(*this);
}

void RectTransform::SetScreenSize(Vector2 pixels) {
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  pixels = glm::max(pixels, Vector2(0));
  // The difference is added because sizeDelta is relative to the anchor span. At one pixel per
  // unit and scale 1, a span of 1280 with sizeDelta -80 measures 1200; asking for 1000 makes
  // sizeDelta -280.
  sizeDelta += (pixels - screenSize()) / PixelsPerUnit(*this);
}

AQ_DEFINE_TYPE(Image, Component)
void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("raycastTarget", &Image::raycastTarget)
      .Method("SetSprite", &Image::SetSprite);
}

AQ_DEFINE_TYPE(Text, Component)
void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("raycastTarget", &Text::raycastTarget)
      .Method("SetText", &Text::SetText);
}

AQ_DEFINE_TYPE(ButtonBinding, void)
void ButtonBinding::Reflect(TypeBuilder<ButtonBinding>& t) {
  t.Field("target", &ButtonBinding::target)
      .Field("component", &ButtonBinding::component)
      .Field("method", &ButtonBinding::method)
      .Field("argument", &ButtonBinding::argument);
}

AQ_DEFINE_TYPE(Button, Component)
void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

// Does not look at interactable; PointerRouter::Click tests that before calling. The object's name
// goes into the owner text for log lines.
void Button::Press() { CallBindings(onClick, "Button '" + (gameObject() ? gameObject()->name : std::string()) + "'"); }

void CallBindings(std::span<const ButtonBinding> bindings, std::string_view owner) {
  // Walk a copy: a call may change or destroy the owner of the list.
  const std::vector<ButtonBinding> calls(bindings.begin(), bindings.end());
  for (const ButtonBinding& b : calls) {
    GameObject* target = b.target.Get();
    if (!target) {
      Log(std::string(owner) + ": binding target is missing");
      continue;
    }
    // A null Value means the binding has no argument, which the method call receives as a null
    // pointer.
    const Value* arg = b.argument.IsNull() ? nullptr : &b.argument;
    // GameObject is not looked up as a component: SetActive is handled right here and needs a
    // boolean argument.
    if (b.component == "GameObject") {
      if (b.method == "SetActive" && arg && arg->IsBool()) target->SetActive(arg->AsBool());
      continue;
    }
    const TypeInfo* type = TypeRegistry::Find(b.component);
    // An unknown type, a component absent from the target and an unknown method all end in the
    // same null m, and so in the one log line below.
    Component* c = type ? target->GetComponent(*type) : nullptr;
    const MethodInfo* m = c ? c->Type().FindMethod(b.method) : nullptr;
    if (!m) {
      Log(std::string(owner) + ": binding " + b.component + "." + b.method + " on '" + target->name +
          "' does nothing: no such method");
      continue;
    }
    ReadContext ctx;
    ctx.path = b.component + "." + b.method;
    // A failed call is logged with the reason left in ctx.error, and the loop goes on to the next
    // binding.
    if (!m->call(c, arg, ctx)) LogError(std::string(owner) + ": binding " + ctx.path + ": " + ctx.error);
  }
}


AQ_DEFINE_TYPE(Material::Param, void)
void Material::Param::Reflect(TypeBuilder<Material::Param>& t) {
  t.Field("name", &Param::name).Field("value", &Param::value);
}

AQ_DEFINE_TYPE(Material, Component)
void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("floats", &Material::floats).Field("shader", &Material::shader).Field("color", &Material::color);
}

void Material::SetFloat(std::string_view name, float v) {
  // NaN and infinity are dropped, so a parameter keeps its previous value.
  if (!std::isfinite(v)) return;
  // Updating the first match keeps names unique among entries added here; GetFloat also reads the
  // first match.
  for (auto& p : floats)
    if (p.name == name) {
      p.value = v;
      return;
    }
  floats.push_back({std::string(name), v});
}

float Material::GetFloat(std::string_view name, float def) const {
  for (const auto& p : floats)
    if (p.name == name) return p.value;
  return def;
}

// The enums are registered ahead of the components whose fields use them. A new component type
// needs its own line here as well as its Reflect function.
void RegisterUiTypes() {
  RegisterEnum<CanvasMatchMode>("CanvasMatchMode", {{"WidthOrHeight", CanvasMatchMode::WidthOrHeight},
                                                    {"Expand", CanvasMatchMode::Expand},
                                                    {"Shrink", CanvasMatchMode::Shrink}});
  RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial360", FillMethod::Radial360}});
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  RegisterType<Canvas>();
  RegisterType<RectTransform>();
  RegisterType<Image>();
  RegisterType<Text>();
  RegisterType<Button>();
  RegisterType<Material>();
}

}  // namespace aq
