#pragma once
// The UI objects that stand for the ads on screen: a root canvas drawn above every game
// canvas, with one clearly marked test-ad panel per shown ad. A full-screen panel is a
// raycast target over the whole screen, so the pointer router hands it every press
// while the ad is shown; it carries a close button. Banners and medium rectangles do not
// take presses. The objects live in the controller's scene and die with it.
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/packages/ads/ad_view.h"

namespace aq {

class AdViewCanvas {
 public:
  AdViewCanvas() = default;
  ~AdViewCanvas();
  AdViewCanvas(const AdViewCanvas&) = delete;
  AdViewCanvas& operator=(const AdViewCanvas&) = delete;

  /// Name of the root canvas object, as scripts find it.
  static constexpr const char* kRootName = "AdCanvas";

  /// Makes the panels match views (created, updated or removed at once) in the scene
  /// sceneId; the close buttons call closeMethod of closeComponent on closeTarget.
  /// Fills each view's screenRect from its panel.
  void Sync(std::vector<AdView>& views, int sceneId, GameObject* closeTarget, const std::string& closeComponent,
            const std::string& closeMethod);
  /// Removes every panel and the canvas.
  void Clear();
  [[nodiscard]] GameObject* Root() const { return root_.Get(); }

 private:
  struct Panel {
    AdFormat format;
    AdPosition position;
    AdSize size;
    Ref<GameObject> object;
    Ref<Text> label;
  };
  GameObject* EnsureRoot(int sceneId);
  Panel MakePanel(const AdView& view, GameObject* closeTarget, const std::string& closeComponent,
                  const std::string& closeMethod);
  static void Remove(const Ref<GameObject>& object);

  Ref<GameObject> root_;
  std::vector<Panel> panels_;
};

}  // namespace aq
