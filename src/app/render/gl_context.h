#pragma once
// The window (or offscreen surface) and its OpenGL context.
#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "app/render/frame_target.h"
#include "app/render/swap_schedule.h"

struct SDL_Window;

namespace aq {

/// Which GL flavour the context speaks: desktop 3.3 core or ES 3.0.
enum class GlApi { Desktop, Es };

struct GlContextOptions {
  std::string title = "apequake";
  int width = 1280;   ///< pixels
  int height = 720;   ///< pixels
  /// Uses SDL's offscreen video driver (EGL, no display) and renders into an own framebuffer.
  bool offscreen = false;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;  ///< window mode only
  /// Preferred API; desktop falls back to ES when no desktop context can be made.
  GlApi api = GlApi::Desktop;
};

/// Owns the SDL video subsystem reference, the window and the GL context; everything the
/// renderer makes must be destroyed before this object.
class GlContext {
 public:
  /// Makes the window and context current; null with a reason in `error` (also logged as
  /// an error line) when no context can be made.
  [[nodiscard]] static std::unique_ptr<GlContext> Create(const GlContextOptions& options,
                                                         std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  /// Makes the context current and binds its target framebuffer.
  void MakeCurrent();
  /// Binds the framebuffer that frames are drawn into (the offscreen target or the
  /// window's); when swaps are deferred (SwapSchedule: a window under a software
  /// rasteriser), swaps the frame before first.
  void BindTarget();
  /// Presents the frame (window; when swaps are deferred, hands it to the driver and leaves
  /// the swap to the next BindTarget, unless it is the first frame), or flushes it offscreen
  /// and waits for the frame before, so the driver never queues more than one frame ahead.
  void SwapBuffers();
  /// When swaps are deferred, hands the commands of the frame so far to the driver, which then
  /// rasterises them while the rest of the frame is built; nothing otherwise (offscreen
  /// the next frame is built while this one is rasterised, and each hand-over costs the
  /// rasteriser a reload of the target).
  void HandOverSoFar();
  /// Blocks until every GL command issued so far has completed (for timing and readback).
  void Finish();

  /// Size of the target framebuffer in pixels.
  [[nodiscard]] glm::ivec2 DrawableSize() const;
  /// Resizes the window, or re-creates the offscreen target at the new size.
  void Resize(int width, int height);
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  [[nodiscard]] bool IsFullscreen() const { return fullscreen_; }
  /// Turns vsync on or off in window mode; false when the driver refuses.
  bool SetVsync(bool on);

  [[nodiscard]] GlApi Api() const { return api_; }
  [[nodiscard]] bool IsOffscreen() const { return offscreen_; }
  /// "renderer | version" as the driver reports them.
  [[nodiscard]] const std::string& Description() const { return description_; }
  /// The SDL window, for event handling and UI back ends; owned by this object.
  [[nodiscard]] SDL_Window* Window() const { return window_; }
  /// The SDL_GLContext, for UI back ends.
  [[nodiscard]] void* NativeContext() const { return context_; }

 private:
  GlContext() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInit_ = false;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  GlApi api_ = GlApi::Desktop;
  std::string description_;
  // Offscreen target: pbuffer surfaces cannot be resized, so frames go to an own FBO.
  FrameTarget offscreenTarget_;
  void* frameFence_ = nullptr;  // GLsync of the last offscreen frame
  SwapSchedule swaps_;  // deferred under a software rasteriser in a window
};

}  // namespace aq
