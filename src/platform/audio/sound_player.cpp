/*
 * Ties the sound player core to game objects and keeps a single player in charge. Awake either
 * claims the shared instance and loads the sources, or destroys its own object when another player
 * is there. Play and stop calls go through Forward, so a call that reaches a dying copy is carried
 * out by the live player. Without an audio system there is no core, and those calls do nothing.
 */
#include "platform/audio/sound_player.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player_core.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq {

SoundPlayer::Catalogue& SoundPlayer::DefaultSources() {
  static Catalogue catalogue;
  return catalogue;
}

// Replaces both lists whole. A player that has loaded its sources holds copies and sees the change
// only at its next ReloadSources.
void SoundPlayer::SetCatalogue(std::vector<SoundSource> sounds, std::vector<SoundSource> music) {
  DefaultSources() = {std::move(sounds), std::move(music)};
}

namespace {
Ref<SoundPlayer> g_instance;
}

AQ_DEFINE_TYPE(SoundPlayer, Behaviour)
void SoundPlayer::Reflect(TypeBuilder<SoundPlayer>& t) {
  t.Field("soundGroup", &SoundPlayer::soundGroup)
      .Field("musicGroup", &SoundPlayer::musicGroup)
      .Field("useCatalogue", &SoundPlayer::useCatalogue)
      .Field("currentMusic", &SoundPlayer::currentMusic)
      .Method("PlaySound", &SoundPlayer::PlaySound)
      .Method("StopSound", &SoundPlayer::StopSound)
      .Method("PlayMusic", &SoundPlayer::PlayMusic)
      .Method("StopMusic", &SoundPlayer::StopMusic)
      .Method("StopAllMusic", &SoundPlayer::StopAllMusic)
      .Method("ReloadSources", &SoundPlayer::ReloadSources);
}

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

// Uses the remembered player unless it is gone or dying, and otherwise searches the current world,
// inactive objects included, and remembers what it finds.
SoundPlayer* SoundPlayer::Instance() {
  if (SoundPlayer* p = g_instance.Get(); p && !p->IsDying()) return p;
  World* world = World::CurrentOrNull();
  SoundPlayer* found = world ? world->FindObjectOfType<SoundPlayer>(/*includeInactive=*/true) : nullptr;
  if (found) g_instance = found;
  return found;
}

void SoundPlayer::Awake() {
  SoundPlayer* existing = Instance();
  // The search in Instance can return this very object, which must not count as a rival.
  if (existing && existing != this) {
    // A scene that carries its own player finds the long-lived one already there.
    Destroy(gameObject());  // dying: it never starts and no finder returns it
    return;
  }
  g_instance = this;
  DontDestroyOnLoad(gameObject());
  ReloadSources();
}

void SoundPlayer::OnDestroy() {
  // Destroying the core stops its music and looping sounds in the mixer.
  core_.reset();
  // A removed copy must not clear the reference to the player that stays.
  if (g_instance.Get() == this) g_instance.Reset();
}

// Picks the player that should carry out a call: this one, the live one when this is dying, or
// nullptr when there is no other.
SoundPlayer* SoundPlayer::Forward() {
  if (!IsDying()) return this;
  SoundPlayer* live = Instance();
  return live != this ? live : nullptr;
}

// Needs core_ to be set. Reads direct children only; a child without an AudioSource, or with a
// muted one, is skipped and its name stays unknown.
void SoundPlayer::ReadGroup(const Ref<GameObject>& group, bool music) {
  GameObject* root = group.Get();
  if (!root) return;
  for (Transform* child : std::vector<Transform*>(root->transform()->children())) {
    GameObject* go = child->gameObject();
    const AudioSource* src = go->GetComponent<AudioSource>();
    if (!src || src->mute) continue;
    SoundSource s{go->name, src->clip, src->volume, src->loop};
    if (music) {
      core_->AddMusic(std::move(s));
    } else {
      core_->AddSound(std::move(s));
    }
  }
}

void SoundPlayer::ReloadSources() {
  if (IsDying()) return;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) {
    core_.reset();
    return;
  }
  // Must be read before core_ is replaced, since the old core's destructor stops the music and
  // forgets the track.
  const std::string playing = PlayingMusic();
  core_ = std::make_unique<SoundPlayerCore>(audio->Mixer());
  ReadGroup(soundGroup, false);
  ReadGroup(musicGroup, true);
  // The catalogue steps in only when both groups gave nothing: one sound in a group is enough to
  // keep the catalogue's music out too.
  if (useCatalogue && core_->SoundCount() == 0 && core_->MusicCount() == 0)
    core_->AddSources(DefaultSources().sounds, DefaultSources().music);
  currentMusic.clear();
  // The track starts again from its beginning, and only if the new sources still know its name;
  // otherwise currentMusic stays empty.
  if (!playing.empty()) PlayMusic(playing);
}

void SoundPlayer::PlaySound(const std::string& name) {
  SoundPlayer* p = Forward();
  if (p && p->core_) p->core_->PlaySound(name);
}

void SoundPlayer::StopSound(const std::string& name) {
  SoundPlayer* p = Forward();
  if (p && p->core_) p->core_->StopSound(name);
}

void SoundPlayer::PlayMusic(const std::string& name) {
  SoundPlayer* p = Forward();
  // An unknown name leaves both the playing track and currentMusic as they are.
  if (!p || !p->core_ || !p->core_->HasMusic(name)) return;
  p->core_->PlayMusic(name);
  p->currentMusic = name;
}

void SoundPlayer::StopMusic(const std::string& name) {
  SoundPlayer* p = Forward();
  if (!p || !p->core_) return;
  p->core_->StopMusic(name);
  if (p->currentMusic == name) p->currentMusic.clear();
}

void SoundPlayer::StopAllMusic() {
  SoundPlayer* p = Forward();
  if (!p || !p->core_) return;
  p->core_->StopMusic();
  p->currentMusic.clear();
}

bool SoundPlayer::HasSound(const std::string& name) const { return core_ && core_->HasSound(name); }

bool SoundPlayer::HasMusic(const std::string& name) const { return core_ && core_->HasMusic(name); }

// Copies the core's view into a string, so the result outlives a change of track or of core.
std::string SoundPlayer::PlayingMusic() const { return core_ ? std::string(core_->CurrentMusic()) : std::string(); }

}  // namespace aq
