#pragma once
// Draws one frame of the game into the current GL target: the 3D scene through the
// renderer, then the UI and the developer overlay through Dear ImGui.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/render/image.h"
#include "app/render/render_list.h"
#include "app/render/scaled_scene_target.h"
#include "app/window/dev_overlay.h"
#include "app/window/ui_drawer.h"

namespace aq {

class AssetCache;
class GlContext;
class Renderer;
class UiDrawRenderer;
class World;

class FrameRenderer {
 public:
  /// Needs a current context; null with the reason in error when the renderer cannot start.
  /// Textures come from the cache when it has them (nullptr: none) and are made when a
  /// frame first needs them, or behind play after StartBackgroundLoads.
  static std::unique_ptr<FrameRenderer> Create(GlContext& context, std::string& error,
                                               std::shared_ptr<const AssetCache> cache = nullptr);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  /// Makes the textures no frame has needed yet on a worker thread; each frame then uploads
  /// a few of them, so neither start-up nor a later scene waits for all of them at once.
  void StartBackgroundLoads();
  /// The picture behind a texture name, from the renderer's texture pictures.
  [[nodiscard]] std::shared_ptr<const PixelImage> Picture(std::string_view name);
  /// True when every named picture is made, so asking for them holds up no frame.
  [[nodiscard]] bool PicturesReady(std::span<const std::string_view> names) const;
  /// Draws the world into the context's target (GlContext::BindTarget) at the target size;
  /// realDt feeds the overlay's frame clock.
  void Draw(World& world, glm::ivec2 size, float realDt);
  DevOverlay& Overlay() { return overlay_; }
  /// Fraction of the target's size the 3D scene is drawn at (1: full size); the UI is
  /// always drawn at full size. Values outside 0..1 count as 1.
  void SetRenderScale(float scale) { renderScale_ = scale; }
  [[nodiscard]] float RenderScale() const { return renderScale_; }
  /// True when the overlay wants the pointer (its windows are under it).
  [[nodiscard]] bool OverlayWantsPointer() const;

 private:
  explicit FrameRenderer(GlContext& context);
  GlContext& context_;
  std::unique_ptr<Renderer> renderer_;
  RenderList list_;
  ScaledSceneTarget sceneTarget_;
  float renderScale_ = 1.0f;
  UiDrawer ui_;
  std::unique_ptr<UiDrawRenderer> uiRenderer_;  // null: the stock ImGui drawing
  DevOverlay overlay_;
  bool imgui_ = false;
};

}  // namespace aq
