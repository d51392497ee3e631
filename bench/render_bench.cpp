// Frame time of the renderer on a city-sized scene: 5,000 instanced boxes at 1280x720,
// drawn offscreen, 600 frames a run, paced as the game paces offscreen frames (each waits for
// the one before, so one frame is drawn while the next is built). The "fps" counter is frames
// per second of real time; "median_ms" and "p99_ms" are of the single frames' times, as
// --bench-frames gives them.
#include <benchmark/benchmark.h>

#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

#include "app/frame_time_stats.h"
#include "app/render/gl_context.h"
#include "app/render/render_list.h"
#include "app/render/renderer.h"
#include "app/render/texture_library.h"

namespace {

constexpr int kBoxes = 5000;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 600;

// A grid of blocks of varied height and facade, as a city block layout would give.
void FillCity(aq::RenderList& list) {
  static const char* const kTextures[] = {"windows_office", "windows_brick", "windows_glass", "windows_residential",
                                          ""};
  constexpr int kColumns = 100;
  for (int i = 0; i < kBoxes; ++i) {
    const int gx = i % kColumns, gz = i / kColumns;
    const float height = 3.0f + static_cast<float>((i * 37) % 11) * 1.5f;
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {(static_cast<float>(gx) - kColumns / 2.0f) * 6.0f,
                                                       height / 2, static_cast<float>(gz) * 6.0f});
    model = glm::scale(model, {4.0f, height, 4.0f});
    aq::RenderItem& item =
        list.Add(aq::MeshKind::Box, kTextures[i % 5], aq::Color{0.9f, 0.88f, 0.85f, 1.0f}, model);
    item.uvTiling = {1.0f / 12.0f, 1.0f / 12.0f};
  }
}

struct BenchScene {
  std::unique_ptr<aq::GlContext> context;
  std::unique_ptr<aq::Renderer> renderer;
  aq::RenderList list;
  std::string error;

  BenchScene() {
    aq::GlContextOptions options;
    options.title = "render bench";
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    context = aq::GlContext::Create(options, error);
    if (!context) return;
    renderer = aq::Renderer::Create(error);
    if (!renderer) return;
    renderer->Textures().PreloadAll();
    // High over the south edge, looking across the grid: all but the far corners (about
    // 4,900 of the 5,000 blocks) are in view.
    list.camera = aq::RenderCamera::LookAt({0, 190, -150}, {0, 0, 170}, 60.0f,
                                           static_cast<float>(kWidth) / kHeight, 0.5f, 1000.0f);
    list.fog = {{0.72f, 0.8f, 0.9f, 1.0f}, 150.0f, 600.0f};
  }
  [[nodiscard]] bool Ready() const { return context && renderer; }
};

// Times each frame from the end of the one before.
class FrameClock {
 public:
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    stats_.Add(std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
  }
  [[nodiscard]] const aq::FrameTimeStats& Stats() const { return stats_; }

 private:
  aq::FrameTimeStats stats_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

void Report(benchmark::State& state, const aq::Renderer& renderer, const FrameClock& clock) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["median_ms"] = clock.Stats().Median();
  state.counters["p99_ms"] = clock.Stats().Percentile(0.99);
  state.counters["drawn"] = renderer.LastStats().itemsDrawn;
  state.counters["drawCalls"] = renderer.LastStats().drawCalls;
}

// The list stays the same from frame to frame.
void BM_Render5000Boxes(benchmark::State& state) {
  BenchScene scene;
  if (!scene.Ready()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  FillCity(scene.list);
  FrameClock clock;
  for (auto _ : state) {
    scene.renderer->Draw(scene.list, scene.context->DrawableSize());
    scene.context->SwapBuffers();
    clock.Tick();
  }
  Report(state, *scene.renderer, clock);
}
BENCHMARK(BM_Render5000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// The list is filled again every frame, as the game does from its objects.
void BM_Render5000BoxesRebuilt(benchmark::State& state) {
  BenchScene scene;
  if (!scene.Ready()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  FrameClock clock;
  for (auto _ : state) {
    scene.list.Clear();
    FillCity(scene.list);
    scene.renderer->Draw(scene.list, scene.context->DrawableSize());
    scene.context->SwapBuffers();
    clock.Tick();
  }
  Report(state, *scene.renderer, clock);
}
BENCHMARK(BM_Render5000BoxesRebuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

}  // namespace
