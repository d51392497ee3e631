#include "app/window/window_app.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "app/autoplay_level.h"
#include "app/autoplay_pilot.h"
#include "app/headless_runner.h"
#include "app/render/gl_context.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/engine.h"
#include "platform/services/services.h"
#include "app/render/screenshot.h"
#include "app/window/frame_renderer.h"
#include "app/window/gl_driver_pin.h"
#include "app/window/sdl_input.h"
#include "platform/input/input_system.h"

namespace aq {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::string FrameName(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "frame-%04d.png", n);
  return buf;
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

  GlContextOptions gl;
  gl.width = options.windowWidth;
  gl.height = options.windowHeight;
  gl.offscreen = offscreen;
  gl.fullscreen = options.fullscreen;
  std::string error;
  auto context = GlContext::Create(gl, error);
  if (!context) {
    std::cerr << "apequake: no OpenGL context (" << error << "); playing headless instead\n";
    if (!options.seconds && !options.frames) options.seconds = 30;
    return RunHeadless(options);
  }
  PrepareAutoplayStart(options);
  Engine engine(ToEngineOptions(options, /*headless=*/offscreen));
  StoreAutoplayLevel(options);
  Services::Get().GetScreen().SetHook([](bool never) {
    if (never) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  });

  PinGlDriver();
  auto frame = FrameRenderer::Create(*context, error);
  if (!frame) {
    std::cerr << "apequake: the renderer cannot start (" << error << "); playing headless instead\n";
    context.reset();
    if (!options.seconds && !options.frames) options.seconds = 30;
    return RunHeadless(options);
  }

  // Clips are synthesised before play starts, so no music is built mid-scene.
  if (AudioSystem* audio = AudioSystem::Current()) audio->Mixer().Clips().BuildAll();

  glm::ivec2 size = context->DrawableSize();
  Screen::SetSize(size.x, size.y);
  if (!engine.Start(options.scene)) {
    std::cerr << "apequake: the scene '" << options.scene << "' cannot be started\n";
    return 2;
  }

  std::filesystem::path shotDir = options.screenshotDir.empty() ? std::filesystem::path("apequake-frames")
                                                                : std::filesystem::path(options.screenshotDir);
  float shotEvery = options.screenshotEvery > 0 ? options.screenshotEvery : (offscreen ? 5.0f : 0.0f);
  // The demo runs long enough for the start-up scenes, the menus and a level won.
  double runFor = options.seconds ? *options.seconds : (offscreen ? 60.0 : -1.0);
  long long frameLimit = options.frames ? *options.frames : -1;

  SdlInput sdlInput;
  std::set<std::string> scenesSeen;
  int shots = 0;
  double elapsed = 0, nextShot = shotEvery > 0 ? shotEvery : -1;
  long long frames = 0;
  bool running = true, wantShot = false;
  auto last = std::chrono::steady_clock::now();
  AutoplayPilot pilot(engine);

  while (running && !Services::Get().GetApp().QuitRequested()) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      ImGui_ImplSDL2_ProcessEvent(&ev);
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
          if (ev.key.keysym.sym == SDLK_F11) context->ToggleFullscreen();
          if (ev.key.keysym.sym == SDLK_F12) wantShot = true;
          break;
        default: break;
      }
    }

    auto now = std::chrono::steady_clock::now();
    float realDt = std::chrono::duration<float>(now - last).count();
    last = now;
    // Offscreen frames advance at the fixed step so a demo plays the same every time.
    float dt = offscreen ? 1.0f / 60.0f : std::min(realDt, 0.1f);
    if (options.autoplay) pilot.BeforeFrame(dt);
    engine.Frame(dt);
    elapsed += dt;
    ++frames;
    scenesSeen.insert(engine.world().activeSceneName);

    size = context->DrawableSize();
    Screen::SetSize(size.x, size.y);
    context->BindTarget();
    frame->Draw(engine.world(), size, realDt);

    bool lastFrame = (runFor >= 0 && elapsed >= runFor) || (frameLimit >= 0 && frames >= frameLimit) ||
                     (options.autoplay && AutoplayLevelDone(options, pilot));
    if (offscreen && lastFrame && shots == 0) wantShot = true;  // a demo always leaves a frame to look at
    if (wantShot || (nextShot > 0 && elapsed >= nextShot)) {
      if (Screenshot::Save(size, shotDir / FrameName(++shots))) Log("Screenshot " + (shotDir / FrameName(shots)).string());
      if (!wantShot) nextShot += shotEvery;
      wantShot = false;
    }
    context->SwapBuffers();
    if (lastFrame) running = false;
  }

  frame.reset();
  if (offscreen) {
    std::cout << "apequake: played " << frames << " frames (" << elapsed << " s) offscreen through";
    for (const auto& s : scenesSeen) std::cout << " " << s;
    std::cout << "; wrote " << shots << " frames to " << shotDir.string() << "\n";
  }
  if (options.autoplay) {
    std::cout << "apequake: autoplay " << pilot.SummaryLine() << "\n";
    return AutoplayExitCode(options, pilot);
  }
  return 0;
}

}  // namespace aq
