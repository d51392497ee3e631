#pragma once
// One offscreen GL context and renderer shared by the tests of a suite, plus pixel helpers.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "app/render/gl_context.h"
#include "app/render/image.h"
#include "app/render/render_list.h"
#include "app/render/renderer.h"
#include "app/render/screenshot.h"
#include "platform/core/log.h"

namespace aq {

inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

inline std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); }
inline Rgba8 ToRgba8(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), 255}; }

/// True when every channel but alpha is within tolerance.
inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
  auto d = [](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)); };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

/// Keeps the GL driver Mesa loaded for the rest of the process. SDL unloads it with the
/// last GL window, and the leak checker then no longer sees what the driver's globals
/// still held, reporting it as leaked from an unknown module.
inline void PinLoadedGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
          (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

inline glm::mat4 Place(const Vector3& at, const Vector3& size = {1, 1, 1}) {
  return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
}

/// Options of a quiet offscreen context of that size (the log not echoed).
inline GlContextOptions OffscreenOptions(int width, int height, GlApi api = GlApi::Desktop) {
  LogSink::SetEcho(false);
  GlContextOptions options;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  options.api = api;
  return options;
}

class OffscreenRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  static void SetUpTestSuite() {
    GlContextOptions options = OffscreenOptions(kWidth, kHeight);
    options.title = "render tests";
    context_ = GlContext::Create(options, setupError_);
    if (context_) renderer_ = Renderer::Create(setupError_);
    PinLoadedGlDriver();
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(context_ && renderer_) << setupError_;
    context_->MakeCurrent();
    if (context_->DrawableSize() != glm::ivec2(kWidth, kHeight)) context_->Resize(kWidth, kHeight);
  }

  /// Camera at (0, 0, -5) looking along +Z; lit by ambient white only, so colours show as given.
  static RenderList UnlitScene(const Color& clear = {0.1f, 0.2f, 0.3f, 1}) {
    RenderList list;
    list.camera = RenderCamera::LookAt({0, 0, -5}, {0, 0, 0}, 60.0f, float(kWidth) / kHeight, 0.1f, 100.0f);
    list.camera.clearColour = clear;
    list.light.intensity = 0;
    list.light.ambient = {1, 1, 1, 1};
    return list;
  }

  PixelImage Render(const RenderList& list) {
    const glm::ivec2 size = context_->DrawableSize();
    renderer_->Draw(list, size);
    context_->Finish();
    return Screenshot::Capture(size);
  }

  /// Pixel (from the top-left) where a world point lands under the list's camera.
  static glm::ivec2 PixelOf(const RenderList& list, const Vector3& world) {
    const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }

  static Rgba8 Centre(const PixelImage& image) { return image.At(image.Width() / 2, image.Height() / 2); }

  inline static std::unique_ptr<GlContext> context_;
  inline static std::unique_ptr<Renderer> renderer_;
  inline static std::string setupError_;
};

}  // namespace aq
