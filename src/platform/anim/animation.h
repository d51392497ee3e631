#pragma once
// Animation: a clip player. It knows its clips by name with their lengths (from data),
// plays one, cross-fades from one to another and queues clips to follow the one that
// plays. Drawing reads the current clip, its time and the blend weights.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace aq {

class Animation : public Behaviour {
  AQ_COMPONENT(Animation)

  struct Clip {
    AQ_TYPE(Clip)
    std::string name;
    /// Seconds of one run.
    float length = 1.0f;
    /// A looping clip runs until another replaces it; a queued clip after it never starts.
    bool loop = false;
  };

  std::vector<Clip> clips;
  /// The default clip (Play with no name, playAutomatically).
  std::string clip;
  /// Play the default clip when enabled.
  bool playAutomatically = true;
  /// Name of the clip that plays now, or empty (written by the player).
  std::string currentClip;

  /// Plays the default clip from its start.
  bool Play();
  /// Plays a clip from its start, at once and alone; false (and one log line) for a name
  /// it does not have.
  bool Play(const std::string& name);
  /// Fades from what plays to the named clip over fadeLength seconds.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f);
  /// Plays the clip after the clips that play and were queued before it have ended;
  /// at once when nothing plays.
  bool PlayQueued(const std::string& name);
  /// Stops everything and forgets the queue.
  void Stop();

  [[nodiscard]] bool isPlaying() const { return !currentClip.empty(); }
  /// The named clip plays (alone or fading out).
  [[nodiscard]] bool IsPlaying(const std::string& name) const;
  [[nodiscard]] bool HasClip(const std::string& name) const { return FindClip(name) != nullptr; }
  /// Seconds into the current clip (running on for looping clips).
  [[nodiscard]] float ClipTime() const { return time_; }
  /// Blend weight of a clip, 0..1 (1 for the current clip once its fade-in is done).
  [[nodiscard]] float Weight(const std::string& name) const;
  /// Clips waiting in the queue, first to play first.
  [[nodiscard]] const std::deque<std::string>& Queue() const { return queue_; }

  void OnEnable() override;
  void Update() override;

 private:
  bool PlayClipByName(std::string name) { return Play(name); }
  bool CrossFadeByName(std::string name) { return CrossFade(name); }
  bool PlayQueuedByName(std::string name) { return PlayQueued(name); }
  [[nodiscard]] const Clip* FindClip(const std::string& name) const;
  bool Known(const std::string& name);
  void Begin(const std::string& name, float fade);

  std::string fading_;  // clip fading out
  float time_ = 0.0f;
  float fadeTime_ = 0.0f;
  float fadeLength_ = 0.0f;
  std::deque<std::string> queue_;
};

}  // namespace aq
