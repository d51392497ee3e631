#pragma once
// SceneFader: fades the screen out, loads a scene, and fades in again. Fades run in real
// time, so they work on a paused game. A fader in each scene fades that scene in when it
// starts; a fader kept alive across loads fades in after the load it asked for.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class SceneFader : public Behaviour {
  AQ_COMPONENT(SceneFader)

  /// Seconds of real time for each half (out, in); 0 or less switches at once.
  float fadeDuration = 1.0f;
  /// Start fully covered and fade in when the scene starts.
  bool fadeInOnStart = true;
  /// Colour of the cover (its alpha is scaled by alpha).
  Color color{0, 0, 0, 1};
  /// Optional picture that shows the cover: its colour's alpha follows alpha.
  Ref<Image> image;
  /// Cover opacity now, 0 (clear) .. 1 (covered); written by the fader.
  float alpha = 0.0f;

  /// Fades out, then loads the scene. Ignored while a fade-out is already under way or for
  /// a scene that does not exist (one error line).
  void FadeTo(const std::string& sceneName);
  /// The same fade-out and load as a routine, which ends once the load has been asked for.
  Routine FadeOut(std::string sceneName);
  /// True while fading in or out, or waiting for the load.
  [[nodiscard]] bool IsFading() const { return phase_ != Phase::Idle; }
  /// The scene a fade-out is leading to, or empty.
  [[nodiscard]] const std::string& TargetScene() const { return target_; }

  void Awake() override;
  void Update() override;

 private:
  enum class Phase { Idle, In, Out, Loading };
  void Show();

  Phase phase_ = Phase::Idle;
  std::string target_;
  int sceneAtLoad_ = 0;
};

}  // namespace aq
