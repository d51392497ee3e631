/*
 * Moves the cover's opacity through four phases, one step per Update, with Show copying it to the
 * image. FadeTo only records the target and starts the fade-out; Update asks for the load once the
 * cover is full, then waits for the active scene id to change before fading in.
 */
#include "platform/packages/fx/scene_fader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(SceneFader, Behaviour)
void SceneFader::Reflect(TypeBuilder<SceneFader>& t) {
  t.Field("fadeDuration", &SceneFader::fadeDuration)
      .Field("fadeInOnStart", &SceneFader::fadeInOnStart)
      .Field("color", &SceneFader::color)
      .Field("image", &SceneFader::image)
      .Field("alpha", &SceneFader::alpha)
      .Method("FadeTo", &SceneFader::FadeTo)
      .Method("FadeOut", &SceneFader::FadeOut);
}

void SceneFader::Awake() {
  // Covered from the first drawn frame, so the new scene never flashes up unfaded.
  if (fadeInOnStart) {
    alpha = 1.0f;
    phase_ = Phase::In;
  }
  Show();
}

void SceneFader::FadeTo(const std::string& sceneName) {
  if (phase_ == Phase::Out || phase_ == Phase::Loading) return;
  const SceneSystem* scenes = World::Current().GetSystem<SceneSystem>();
  if (scenes && !scenes->Loader().HasScene(sceneName)) {
    LogError("SceneFader: there is no scene named '" + sceneName + "' to fade to");
    return;
  }
  target_ = sceneName;
  // A fade-in can be interrupted: alpha climbs from wherever it stands.
  phase_ = Phase::Out;
}

Routine SceneFader::FadeOut(std::string sceneName) {
  FadeTo(sceneName);
  // The load may destroy the fader while the routine waits, so it is watched through a Ref, and
  // its loss ends the wait.
  Ref<SceneFader> self(this);
  co_await WaitUntil{[self] { return !self || self->phase_ != Phase::Out; }};
}

void SceneFader::Update() {
  const float dt = World::Current().time.unscaledDeltaTime;
  // With a duration of 2, a frame of 0.1 seconds moves alpha by 0.05; an unusable duration gives
  // the whole fade in one step.
  const float step = fadeDuration > 0 && std::isfinite(fadeDuration) ? dt / fadeDuration : 1.0f;
  switch (phase_) {
    case Phase::Idle:
      break;
    case Phase::In:
      alpha = std::max(0.0f, alpha - step);
      if (alpha <= 0) phase_ = Phase::Idle;
      break;
    case Phase::Out:
      alpha = std::min(1.0f, alpha + step);
      if (alpha >= 1) {
        phase_ = Phase::Loading;
        // Noted before the load is requested, so even an immediate scene change is noticed.
        sceneAtLoad_ = World::Current().activeSceneId;
        SceneManager::LoadScene(target_);
      }
      break;
    case Phase::Loading:
      // Only a fader that outlived the load gets here with a new scene: it fades that in.
      if (World::Current().activeSceneId != sceneAtLoad_) {
        target_.clear();
        phase_ = Phase::In;
      }
      break;
  }
  Show();
}

void SceneFader::Show() {
  if (Image* img = image.Get()) img->color.a = color.a * alpha;
}

}  // namespace aq
