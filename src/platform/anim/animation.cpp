/*
 * Runs a clock over named clips and picks what follows when one ends. Play, CrossFade and
 * PlayQueued refuse unknown names through Known, then start a clip with Begin or put it in the
 * queue. Update advances the clock, ends a finished fade and moves on to the queue. An empty
 * currentClip means that nothing plays.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace aq {

AQ_DEFINE_TYPE(Animation::Clip, void)
void Animation::Clip::Reflect(TypeBuilder<Clip>& t) {
  t.Field("name", &Clip::name).Field("length", &Clip::length).Field("loop", &Clip::loop);
}

AQ_DEFINE_TYPE(Animation, Behaviour)
void Animation::Reflect(TypeBuilder<Animation>& t) {
  // Called by its registered name, CrossFade takes no length and uses the default of 0.3 s.
  t.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("currentClip", &Animation::currentClip)
      .Method("Play", &Animation::PlayClipByName)
      .Method("CrossFade", &Animation::CrossFadeByName)
      .Method("PlayQueued", &Animation::PlayQueuedByName)
      .Method("Stop", &Animation::Stop);
}

const Animation::Clip* Animation::FindClip(const std::string& name) const {
  for (const Clip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Known(const std::string& name) {
  if (FindClip(name)) return true;
  Log("Animation on '" + (gameObject() ? gameObject()->name : std::string()) + "': no clip named '" + name +
      "'; nothing plays");
  return false;
}

void Animation::Begin(const std::string& name, float fade) {
  // This has to read currentClip before it is replaced below. With nothing to fade from, the new
  // clip has full weight at once.
  fading_ = fade > 0 && !currentClip.empty() && currentClip != name ? currentClip : std::string();
  fadeLength_ = fading_.empty() ? 0.0f : fade;
  fadeTime_ = 0;
  currentClip = name;
  time_ = 0;
}

bool Animation::Play() { return !clip.empty() && Play(clip); }

bool Animation::Play(const std::string& name) {
  if (!Known(name)) return false;
  queue_.clear();
  Begin(name, 0);
  return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
  if (!Known(name)) return false;
  // Cleared before the next check, so fading to the clip that already plays still drops the queue.
  queue_.clear();
  if (currentClip == name) return true;  // already the clip that plays: it goes on
  Begin(name, std::isfinite(fadeLength) ? std::max(0.0f, fadeLength) : 0.0f);
  return true;
}

bool Animation::PlayQueued(const std::string& name) {
  if (!Known(name)) return false;
  if (currentClip.empty()) {
    Begin(name, 0);
  } else {
    queue_.push_back(name);
  }
  return true;
}

void Animation::Stop() {
  currentClip.clear();
  fading_.clear();
  queue_.clear();
  time_ = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
  return !name.empty() && (currentClip == name || fading_ == name);
}

float Animation::Weight(const std::string& name) const {
  // With 0.1 s of a 0.4 s fade gone, f is 0.25: the new clip weighs 0.25 and the old one 0.75.
  const float f = fadeLength_ > 0 ? Math::Clamp01(fadeTime_ / fadeLength_) : 1.0f;
  if (name == currentClip) return fading_.empty() ? 1.0f : f;
  if (name == fading_) return 1.0f - f;
  return 0.0f;
}

void Animation::OnEnable() {
  // FindClip is used and not Known, so a missing default clip logs nothing here. A clip still set
  // from before goes on.
  if (playAutomatically && currentClip.empty() && !clip.empty() && FindClip(clip)) Begin(clip, 0);
}

void Animation::Update() {
  if (currentClip.empty()) return;
  const float dt = std::max(0.0f, Time::deltaTime());
  time_ += dt;
  if (!fading_.empty()) {
    fadeTime_ += dt;
    if (fadeTime_ >= fadeLength_) fading_.clear();
  }
  const Clip* c = FindClip(currentClip);
  if (!c || c->loop) return;
  if (time_ < std::max(0.0f, c->length)) return;
  // The clip has ended: the queue goes on, or playback stops.
  const float over = time_ - std::max(0.0f, c->length);
  if (queue_.empty()) {
    currentClip.clear();
    fading_.clear();
    time_ = 0;
    return;
  }
  // A copy, because pop_front destroys the string in the queue.
  const std::string next = queue_.front();
  queue_.pop_front();
  Begin(next, 0);
  // Carries the excess over: a 1 s clip that ends at 1.03 starts the next at 0.03. It must follow
  // Begin, which sets the time to 0.
  time_ = over;
}

}  // namespace aq
