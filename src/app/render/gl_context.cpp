#include "app/render/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/render/frame_target.h"
#include "app/render/software_rasteriser.h"
#include "platform/core/log.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace aq {

namespace {

// A frame that takes longer than this is not waited for any further (a hung driver).
constexpr GLuint64 kFenceTimeoutNs = 5'000'000'000;

struct Attempt {
  GlApi api;
  int major, minor;
  const char* label;
};

bool DriverIs(std::string_view name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && name == driver;
}

// A software rasteriser allocates and frees megabytes of scene memory every frame. With
// the C library's default thresholds those blocks go back to the system and each frame
// faults its pages in again (about a third of the drawing thread's time with thousands of
// items); kept in the heap they are reused.
void KeepFrameMemoryInHeap() {
#if defined(__GLIBC__)
  static const bool done = [] {
    constexpr int kMmapThreshold = 32 << 20, kTrimThreshold = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    return true;
  }();
  (void)done;
#endif
}

std::string GlString(GLenum which) {
  const GLubyte* s = glGetString(which);
  return s != nullptr ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
  std::unique_ptr<GlContext> ctx(new GlContext());
  auto fail = [&](std::string message) -> std::unique_ptr<GlContext> {
    error = std::move(message);
    LogError(error);
    return nullptr;
  };
  const int width = std::clamp(options.width, 1, FrameTarget::kMaxSide);
  const int height = std::clamp(options.height, 1, FrameTarget::kMaxSide);
  KeepFrameMemoryInHeap();
  const bool tuneRasteriser = SuggestSoftwareRasteriserThreads();

  if (options.offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !DriverIs("offscreen")) {
      return fail(std::string("GlContext: video already runs on the '") +
                  SDL_GetCurrentVideoDriver() + "' driver; offscreen needs SDL's offscreen driver");
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // The driver is chosen at init: later video users should see the caller's own setting again.
  if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (initResult != 0) {
    return fail(std::string("GlContext: no video available (") + SDL_GetError() +
                (options.offscreen ? "); the offscreen driver needs Mesa's EGL"
                                   : "); without a display run offscreen"));
  }
  ctx->videoInit_ = true;
  // A window asked for under SDL_VIDEODRIVER=offscreen is offscreen all the same.
  ctx->offscreen_ = options.offscreen || DriverIs("offscreen");

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (ctx->offscreen_) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }

  const Attempt desktop{GlApi::Desktop, 3, 3, "OpenGL 3.3 core"};
  const Attempt es{GlApi::Es, 3, 0, "OpenGL ES 3.0"};
  std::vector<Attempt> attempts;
  if (options.api == GlApi::Desktop) attempts = {desktop, es};
  else attempts = {es};

  std::string reasons;
  for (const Attempt& a : attempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        a.api == GlApi::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The offscreen pbuffer is tiny: frames go to an own framebuffer instead.
    const int w = ctx->offscreen_ ? 16 : width;
    const int h = ctx->offscreen_ ? 16 : height;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window == nullptr) {
      reasons += std::string(" ") + a.label + ": window: " + SDL_GetError() + ";";
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      reasons += std::string(" ") + a.label + ": " + SDL_GetError() + ";";
      SDL_DestroyWindow(window);
      continue;
    }
    const int version = epoxy_gl_version();
    const bool desktopGl = epoxy_is_desktop_gl();
    const bool ok = a.api == GlApi::Es ? (!desktopGl && version >= 30) : (desktopGl && version >= 33);
    if (!ok) {
      reasons += std::string(" ") + a.label + ": got version " + std::to_string(version) + ";";
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    ctx->window_ = window;
    ctx->context_ = context;
    ctx->api_ = a.api;
    break;
  }
  if (ctx->context_ == nullptr) {
    return fail("GlContext: no OpenGL context could be made:" + reasons);
  }
  const std::string renderer = GlString(GL_RENDERER);
  ctx->description_ = renderer + " | " + GlString(GL_VERSION);
  ctx->fullscreen_ = options.fullscreen && !ctx->offscreen_;

  if (ctx->offscreen_) {
    std::string targetError;
    if (!ctx->offscreenTarget_.Make({width, height}, targetError)) return fail("GlContext: offscreen " + targetError);
  } else {
    ctx->swaps_ = SwapSchedule(IsSoftwareRasteriser(renderer));
    if (options.vsync && !ctx->SetVsync(true)) Log(std::string("GlContext: vsync unavailable (") + SDL_GetError() + ")");
  }
  if (tuneRasteriser) SpreadSoftwareRasteriserThreads();
  ctx->BindTarget();
  Log("GlContext: " + ctx->description_ + (ctx->offscreen_ ? " (offscreen)" : ctx->swaps_.Deferred() ? " (swaps at the next frame)" : ""));
  return ctx;
}

GlContext::~GlContext() {
  if (context_ != nullptr) {
    SDL_GL_MakeCurrent(window_, context_);
    if (frameFence_ != nullptr) glDeleteSync(static_cast<GLsync>(frameFence_));
    offscreenTarget_.Free();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
  BindTarget();
}

void GlContext::BindTarget() {
  if (swaps_.SwapBeforeDrawing()) SDL_GL_SwapWindow(window_);
  glBindFramebuffer(GL_FRAMEBUFFER, offscreenTarget_.Framebuffer());
}

void GlContext::SwapBuffers() {
  if (offscreen_) {
    // No swap chain paces an offscreen target: wait for the frame before this one, so at
    // most one frame is queued in the driver while the next is built, as a swap would.
    if (frameFence_ != nullptr) {
      glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
      glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  } else if (swaps_.SwapAtFrameEnd()) {
    SDL_GL_SwapWindow(window_);
  } else {
    glFlush();  // the rasteriser starts on the frame; BindTarget swaps it
  }
}

void GlContext::HandOverSoFar() {
  if (swaps_.Deferred()) glFlush();
}

void GlContext::Finish() { glFinish(); }

glm::ivec2 GlContext::DrawableSize() const {
  if (offscreen_) return offscreenTarget_.Size();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlContext::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (offscreen_) {
    if (glm::ivec2(width, height) == offscreenTarget_.Size()) return;
    std::string error;
    const glm::ivec2 old = offscreenTarget_.Size();
    if (!offscreenTarget_.Make({width, height}, error)) {
      LogError("GlContext: offscreen " + error);
      std::string ignored;
      offscreenTarget_.Make(old, ignored);
    }
    BindTarget();
  } else {
    SDL_SetWindowSize(window_, width, height);
  }
}

void GlContext::SetFullscreen(bool on) {
  if (offscreen_) return;  // no screen to fill
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogError(std::string("GlContext: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

bool GlContext::SetVsync(bool on) {
  if (offscreen_) return !on;
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

}  // namespace aq
