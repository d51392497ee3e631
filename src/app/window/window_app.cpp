#include "app/window/window_app.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "app/autoplay_level.h"
#include "app/autoplay_pilot.h"
#include "app/cache_folder.h"
#include "app/headless_runner.h"
#include "app/launch_clock.h"
#include "app/render/app_icon.h"
#include "app/render/gl_context.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/engine.h"
#include "platform/services/services.h"
#include "app/window/frame_renderer.h"
#include "app/window/gl_driver_pin.h"
#include "app/window/sdl_input.h"
#include "app/window/window_render_step.h"
#include "platform/input/input_system.h"
#include "app/data_folder.h"
#include "app/escape_router.h"
#include "app/frame_limiter.h"
#include "app/frame_time_stats.h"
#include "app/screenshot_files.h"
#include "app/window/quit_confirmation.h"
#include "app/window/screenshot_taker.h"
#include "app/window/window_state_keeper.h"

namespace aq {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The display's refresh rate, or 60 when it is not known.
int DisplayRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace

int RunWindowed(AppOptions& options) {
  bool offscreen = options.offscreen || !HasDisplay();
  if (offscreen && !options.offscreen)
    std::cout << "apequake: no display found; playing offscreen and writing frames to "
              << (options.screenshotDir.empty() ? "./apequake-frames/" : options.screenshotDir) << std::endl;
  if (offscreen) {
    // The offscreen demo is the real game played by the autoplay pilot.
    options.autoplay = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  WindowStateKeeper windowState(options, WindowSettings::FileIn(DataFolder(options)));
  GlContextOptions gl;
  gl.width = offscreen ? options.windowWidth : windowState.Initial().width;
  gl.height = offscreen ? options.windowHeight : windowState.Initial().height;
  gl.offscreen = offscreen;
  gl.fullscreen = offscreen ? options.fullscreen : windowState.Initial().fullscreen;
  std::string error;
  auto context = GlContext::Create(gl, error);
  if (!context) {
    std::cerr << "apequake: no OpenGL context (" << error << "); playing headless instead\n";
    if (!options.seconds && !options.frames) options.seconds = 30;
    return RunHeadless(options);
  }
  if (!context->IsOffscreen()) windowState.Apply(context->Window());
  PrepareAutoplayStart(options);
  Engine engine(ToEngineOptions(options, /*headless=*/offscreen));
  const std::shared_ptr<const AssetCache> cache = UseAssetCache(options);
  StoreAutoplayLevel(options);
  EscapeRouter& escape = EscapeRouter::AddTo(engine);
  Services::Get().GetScreen().SetHook([](bool never) {
    if (never) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  });

  PinGlDriver();
  auto frame = FrameRenderer::Create(*context, error, cache);
  if (!frame) {
    std::cerr << "apequake: the renderer cannot start (" << error << "); playing headless instead\n";
    context.reset();
    if (!options.seconds && !options.frames) options.seconds = 30;
    return RunHeadless(options);
  }

  frame->SetRenderScale(offscreen ? options.renderScale.value_or(1.0f) : windowState.Initial().renderScale);

  glm::ivec2 size = context->DrawableSize();
  Screen::SetSize(size.x, size.y);
  if (!engine.Start(options.scene)) {
    std::cerr << "apequake: the scene '" << options.scene << "' cannot be started\n";
    return ExitCode::kUsage;
  }

  ScreenshotTaker shots(!options.screenshotDir.empty() ? std::filesystem::path(options.screenshotDir)
                        : offscreen                    ? std::filesystem::path("apequake-frames")
                                                       : ScreenshotFiles::DefaultDir());
  // A benchmark times frames alone: it writes screenshots only when asked to.
  const bool bench = options.benchFrames > 0;
  float shotEvery = options.screenshotEvery > 0 ? options.screenshotEvery : (offscreen && !bench ? 5.0f : 0.0f);
  // The demo runs long enough for the start-up scenes, the menus and a level won.
  double runFor = options.seconds ? *options.seconds : (offscreen && !bench ? 60.0 : -1.0);
  long long frameLimit = bench ? options.benchFrames : options.frames ? *options.frames : -1;

  // Without vsync (offscreen, or a driver that refuses it) the limiter keeps the pace, so a
  // static menu does not spin a core; --fps 0 lifts it. With vsync it only caps a window whose
  // swaps stop waiting (hidden or minimised) at twice the display's rate, unless --fps asks.
  // A benchmark draws as fast as it can, so it lifts both, and steps the game at the fixed
  // step so every run plays the same frames.
  if (bench) context->SetVsync(false);
  const bool vsync = !context->IsOffscreen() && SDL_GL_GetSwapInterval() != 0;
  const int displayRate = DisplayRate(context->Window());
  FrameLimiter limiter(bench ? 0 : options.fps.value_or(vsync ? 2 * displayRate : displayRate));
  const bool fixedStep = (offscreen || bench) && !limiter.Limits();
  FrameTimeStats frameTimes;

  SdlInput sdlInput;
  std::set<std::string> scenesSeen;
  double elapsed = 0, nextShot = shotEvery > 0 ? shotEvery : -1;
  long long frames = 0;
  bool running = true, wantShot = false, iconPending = !context->IsOffscreen();
  auto last = std::chrono::steady_clock::now();
  float realDt = 0;
  engine.AddOwnedSystem<WindowRenderStep>([&] {
    if (!frame) return;
    size = context->DrawableSize();
    Screen::SetSize(size.x, size.y);
    frame->Draw(engine.world(), size, realDt);
  });
  AutoplayPilot pilot(engine);

  while (running && !Services::Get().GetApp().QuitRequested()) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      ImGui_ImplSDL2_ProcessEvent(&ev);
      if (!context->IsOffscreen()) {
        windowState.Handle(ev, context->Window());
        int points = 0, pointsH = 0;
        SDL_GetWindowSize(context->Window(), &points, &pointsH);
        if (points > 0 && pointsH > 0)
          sdlInput.SetPointerScale(static_cast<float>(size.x) / static_cast<float>(points),
                                   static_cast<float>(size.y) / static_cast<float>(pointsH));
      }
      if (auto* input = InputSystem::Current())
        sdlInput.Handle(ev, *input, size.x, size.y, frame->OverlayWantsPointer());
      switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            size = context->DrawableSize();
            Screen::SetSize(size.x, size.y);
          }
          break;
        case SDL_KEYDOWN:
          if (ev.key.repeat) break;
          if (ev.key.keysym.sym == SDLK_F1) frame->Overlay().Toggle();
          if (ev.key.keysym.sym == SDLK_F11) {
            const bool leaving = context->IsFullscreen();
            if (!leaving) windowState.RememberWindowed(context->Window());
            context->ToggleFullscreen();
            if (leaving) windowState.RestoreWindowed(context->Window());
          }
          if (ev.key.keysym.sym == SDLK_F12) wantShot = true;
          if (ev.key.keysym.sym == SDLK_q && !ImGui::GetIO().WantTextInput) running = false;
          break;
        default: break;
      }
    }

    auto now = std::chrono::steady_clock::now();
    realDt = std::chrono::duration<float>(now - last).count();
    // The first frame's time would include the start-up before the loop.
    if (bench && frames > 0) frameTimes.Add(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    // Offscreen frames with no frame limit advance at the fixed step, as fast as they draw.
    float dt = fixedStep ? 1.0f / 60.0f : std::min(realDt, 0.1f);
    if (options.autoplay) pilot.BeforeFrame(dt);
    engine.Frame(dt);  // draws at its render step (WindowRenderStep)
    elapsed += dt;
    ++frames;
    scenesSeen.insert(engine.world().activeSceneName);
    if (escape.TakeQuitRequest() && !context->IsOffscreen() && ConfirmQuit(context->Window())) running = false;

    bool lastFrame = (runFor >= 0 && elapsed >= runFor) || (frameLimit >= 0 && frames >= frameLimit) ||
                     (options.autoplay && AutoplayLevelDone(options, pilot));
    // A demo always leaves a frame to look at (a benchmark only when given a folder for it).
    if (offscreen && lastFrame && shots.Attempts() == 0 && (!bench || !options.screenshotDir.empty())) wantShot = true;
    if (wantShot || (nextShot > 0 && elapsed >= nextShot)) {
      shots.Take(size);
      if (!wantShot) nextShot += shotEvery;
      wantShot = false;
    }
    context->SwapBuffers();
    if (frames == 1) {
      LaunchClock::LogFirstFrame("First frame shown");
      // What the first frame did not need is made behind the first scene, before later ones need it.
      frame->StartBackgroundLoads();
      if (AudioSystem* audio = AudioSystem::Current()) audio->Mixer().Clips().BuildAllInBackground();
    }
    // The icon is drawn once the worker has made its pictures, so drawing it holds up no frame.
    if (iconPending && frame->PicturesReady(AppIconPictures())) {
      WindowStateKeeper::SetIcon(context->Window(), [&](std::string_view name) { return frame->Picture(name); });
      iconPending = false;
    }
    limiter.Wait();
    if (lastFrame) running = false;
  }

  if (bench) {
    // The last frame's swap has not been timed by the loop above yet.
    frameTimes.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - last).count());
    // Every level plays in one scene: a level's run is named by its number too.
    const std::string what = options.autoplay && options.level > 0
                                 ? "level " + std::to_string(options.level) + " (" + options.scene + ")"
                                 : options.scene;
    std::cout << "apequake: " << frameTimes.Summary(what, size.x, size.y) << std::endl;
  }
  if (!context->IsOffscreen()) windowState.Save(context->Window());
  frame.reset();
  if (offscreen) {
    std::cout << "apequake: played " << frames << " frames (" << elapsed << " s) offscreen through";
    for (const auto& s : scenesSeen) std::cout << " " << s;
    std::cout << "; " << shots.Summary() << "\n";
  } else if (shots.Attempts() > 0) {
    std::cout << "apequake: " << shots.Summary() << "\n";
  }
  if (options.autoplay) {
    std::cout << "apequake: autoplay " << pilot.SummaryLine() << "\n";
    // A benchmark is timed, not judged: the level it plays need not be over.
    if (!bench) return AutoplayExitCode(options, pilot);
  }
  return ExitCode::kOk;
}

}  // namespace aq
