/*
 * Keeps a set of UI panels in step with the list of ads on screen. Sync first removes panels that
 * no longer match an ad, then makes sure of the root canvas, builds the panels that are lacking,
 * and refreshes each label and screen rectangle. Panels are held through references that can
 * become empty when the objects are destroyed elsewhere, so each use checks them first. A change
 * of position or size is handled by building the panel anew, not by moving it.
 */
#include "platform/packages/ads/ad_view_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen.h"

namespace aq {
namespace {

// Above every game canvas, so a full-screen ad covers the game and takes its presses.
constexpr int kSortingOrder = 30000;

// Points are fractions of the screen with y up, so 1 is the top edge, unlike AdView::screenRect,
// where y runs down.
Vector2 Anchor(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 1};
}

std::string PanelName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Mrec: return "Mrec";
  }
  return "Ad";
}

std::string LabelText(const AdView& v) {
  std::string text = "TEST AD - " + std::string(AdFormatName(v.format));
  if (!IsFullScreen(v.format)) return text;
  // Rounded up, so 4.2 seconds left reads "5 s" and "0 s" appears only once the time has run out.
  const long secs = std::lround(std::ceil(std::max(0.0, v.secondsLeft)));
  text += IsRewarded(v.format) ? " - reward in " : " - closes in ";
  return text + std::to_string(secs) + " s";
}

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = World::Current().CreateGameObject(name, parent->sceneId());
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Anchors {0, 0} and {1, 1} with a zero size fill the parent; equal anchors give a box of the
// given size at that point.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Text* Label(GameObject* parent, const std::string& text, int fontSize, Color color) {
  GameObject* go = Child(parent, "Label");
  Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

}  // namespace

AdViewCanvas::~AdViewCanvas() {
  if (World::CurrentOrNull()) Clear();
}

void AdViewCanvas::Remove(const Ref<GameObject>& object) {
  if (GameObject* go = object.Get()) {
    // Inactive at once, so it stops taking presses before the end-of-frame destruction.
    go->SetActive(false);
    Destroy(go);
  }
}

void AdViewCanvas::Clear() {
  for (const Panel& p : panels_) Remove(p.object);
  panels_.clear();
  Remove(root_);
  // Forgotten at once, so that the next EnsureRoot builds a new canvas instead of taking up the
  // one awaiting destruction.
  root_.Reset();
}

// Returns a root in the wanted scene. A root that has to move to the persistent scene is carried
// over with its panels; for any other change of scene Clear empties panels_ and a new canvas is
// made, after which Sync rebuilds every panel.
GameObject* AdViewCanvas::EnsureRoot(int sceneId) {
  GameObject* root = root_.Get();
  if (root && root->sceneId() != sceneId && sceneId == World::kPersistentScene) DontDestroyOnLoad(root);
  if (root && root->sceneId() == sceneId) return root;
  Clear();
  root = World::Current().CreateGameObject(kRootName, sceneId);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = kSortingOrder;
  root_ = root;
  return root;
}

// Needs a live root_, which is why Sync calls EnsureRoot before it.
AdViewCanvas::Panel AdViewCanvas::MakePanel(const AdView& view, GameObject* closeTarget,
                                            const std::string& closeComponent, const std::string& closeMethod) {
  GameObject* go = Child(root_.Get(), PanelName(view.format));
  Panel p{view.format, view.position, view.size, go, nullptr};
  if (IsFullScreen(view.format)) {
    Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* back = go->AddComponent<Image>();
    back->color = {0.06f, 0.06f, 0.1f, 0.94f};
    back->raycastTarget = true;
    p.label = Label(go, LabelText(view), 44, {1, 0.85f, 0.2f, 1});

    GameObject* close = Child(go, "Close");
    Place(close, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {160, 64});
    auto* img = close->AddComponent<Image>();
    img->color = {0.3f, 0.3f, 0.34f, 1};
    auto* button = close->AddComponent<Button>();
    // The component and method are held as text, so renaming the method means changing the string
    // passed to Sync too.
    ButtonBinding b;
    b.target = closeTarget;
    b.component = closeComponent;
    b.method = closeMethod;
    button->onClick.push_back(std::move(b));
    Label(close, "Close", 28, {1, 1, 1, 1});
  } else {
    // The same point serves as both anchors and the pivot, which puts the ad flush with its edge:
    // TopRight gives {1, 1}, so the panel's top right corner meets the screen's.
    const Vector2 a = Anchor(view.position);
    Place(go, a, a, a, {0, 0}, AdSizeUnits(view.size));
    auto* back = go->AddComponent<Image>();
    back->color = {1, 0.85f, 0.2f, 1};
    back->raycastTarget = false;  // a banner never steals a press from the game's buttons
    p.label = Label(go, LabelText(view), 20, {0.1f, 0.1f, 0.1f, 1});
  }
  return p;
}

void AdViewCanvas::Sync(std::vector<AdView>& views, int sceneId, GameObject* closeTarget,
                        const std::string& closeComponent, const std::string& closeMethod) {
  // Drop panels whose ad left the screen or moved.
  std::erase_if(panels_, [&](const Panel& p) {
    // The test of p.object also drops panels whose object has already been destroyed elsewhere.
    bool wanted = p.object && std::any_of(views.begin(), views.end(), [&](const AdView& v) {
                    return v.format == p.format && v.position == p.position && v.size == p.size;
                  });
    if (!wanted) Remove(p.object);
    return !wanted;
  });
  // An existing root canvas stays, without panels, for the next ad.
  if (views.empty()) return;
  EnsureRoot(sceneId);
  const Vector2 screen = Screen::size();
  for (AdView& v : views) {
    // The format alone is enough here, since panels differing in position or size were removed
    // above. This relies on views holding at most one ad per format.
    auto it = std::find_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.format == v.format; });
    if (it == panels_.end() || !it->object) {
      if (it != panels_.end()) panels_.erase(it);
      panels_.push_back(MakePanel(v, closeTarget, closeComponent, closeMethod));
      // The push may have moved the vector's storage, so the iterator is taken again.
      it = panels_.end() - 1;
    }
    // Written on each call because the countdown in the text changes.
    if (Text* t = it->label.Get()) t->text = LabelText(v);
    if (GameObject* go = it->object.Get())
      if (auto* rt = go->GetComponent<RectTransform>()) v.screenRect = rt->ScreenRect(screen);
  }
}

}  // namespace aq
