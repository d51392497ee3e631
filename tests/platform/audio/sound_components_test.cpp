// Audio components on the engine: the named sound player with its groups, the global
// sound and music volumes, and AudioSource.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sound_player.h"
#include "platform/audio/sound_volume.h"
#include "platform/scene/scene_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// A sound player with two effects and two tracks, each on its own short clip.
constexpr const char* kPlayerObject = R"(
  {"name": "SoundManager", "components": [{"type": "SoundPlayer",
      "soundGroup": {"ref": "SoundManager/Sounds"}, "musicGroup": {"ref": "SoundManager/Music"}}],
   "children": [
     {"name": "Sounds", "children": [
       {"name": "Blast", "components": [{"type": "AudioSource", "clip": "Beep", "volume": 0.8}]},
       {"name": "Button_Click", "components": [{"type": "AudioSource", "clip": "Beep", "volume": 0.5}]}]},
     {"name": "Music", "children": [
       {"name": "Music1", "components": [{"type": "AudioSource", "clip": "Tone", "loop": true}]},
       {"name": "Ingame", "components": [{"type": "AudioSource", "clip": "Tone", "volume": 0.6, "loop": true}]}]}]})";

// Boots a whole engine on scenes written as JSON and judges the components by what the recording
// backend was asked to play. Each test writes its scenes, calls Boot, and then drives the
// components.
class SoundComponentsTest : public EngineFixture {
 protected:
  // The order matters: the audio system exists once the engine has started, and the clips must be
  // in the mixer before the first scene loads, since a source with playOnAwake looks for its clip
  // then. A failed ASSERT_TRUE here leaves only Boot, not the test that called it.
  void Boot(const std::string& firstScene) {
    StartEngine();
    // Short clips of our own keep the tests from synthesising the game's long tracks.
    AudioMixer& mixer = Audio().Mixer();
    mixer.Clips().Add(AudioClip("Beep", std::vector<float>(4410, 0.25f)));   // 0.1 s
    mixer.Clips().Add(AudioClip("Tone", std::vector<float>(44100, 0.25f)));  // 1 s
    ASSERT_TRUE(engine().Start(firstScene));
  }
  // Dereferences the system unchecked, as Record does with the recorder, so both are for use after
  // StartEngine.
  AudioSystem& Audio() { return *world().GetSystem<AudioSystem>(); }
  const NullAudioBackend& Record() { return *Audio().Recorder(); }
  // Searches from the newest record back, so a label played several times gives its latest play,
  // and one never played gives null. The pointer leads into the recorder's own list; read it
  // before playing anything more.
  const PlayRecord* Last(const std::string& label) {
    const auto& played = Record().Played();
    for (auto it = played.rbegin(); it != played.rend(); ++it)
      if (it->label == label) return &*it;
    return nullptr;
  }
};

TEST_F(SoundComponentsTest, PlaysNamedSourcesOfItsGroupsAndIgnoresOtherNames) {
  WriteScene("A", std::string("[") + kPlayerObject + "]");
  Boot("A");
  SoundPlayer* player = SoundPlayer::Instance();
  ASSERT_NE(player, nullptr);

  player->PlaySound("Blast");
  const PlayRecord* blast = Last("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->clipName, "Beep");
  EXPECT_FLOAT_EQ(blast->volume, 0.8f);
  EXPECT_FALSE(blast->loop);

  // Every call below must leave the record count as it is: two names differ only in case, "Music1"
  // sits in the music group, and the other two match no source.
  const std::size_t before = Record().Played().size();
  for (const char* name : {"blast", "button_click", "Music1", "Nothing", ""}) player->PlaySound(name);
  player->PlayMusic("Blast");  // a sound name is no track
  EXPECT_EQ(Record().Played().size(), before) << "names are exact and groups are apart";

  player->PlayMusic("Music1");
  EXPECT_EQ(player->PlayingMusic(), "Music1");
  player->PlayMusic("Music1");
  // The count is over the whole test, so a restart of the running track would show as 2.
  EXPECT_EQ(Record().PlayCount("Music1"), 1u) << "the track that plays goes on without a restart";
  player->PlayMusic("Ingame");
  EXPECT_EQ(player->PlayingMusic(), "Ingame");
  player->StopMusic("Music1");
  EXPECT_EQ(player->PlayingMusic(), "Ingame") << "stopping another track changes nothing";
  player->StopMusic("Ingame");
  EXPECT_EQ(player->PlayingMusic(), "");
  // The public field must be emptied along with what PlayingMusic reports.
  EXPECT_EQ(player->currentMusic, "");
}

TEST_F(SoundComponentsTest, OutlivesSceneLoadsAndALaterCopyRemovesItself) {
  WriteScene("A", std::string("[") + kPlayerObject + "]");
  // Scene B carries a second, identical player, so its load puts a newcomer beside the one that
  // survived from scene A.
  WriteScene("B", std::string("[") + kPlayerObject + R"(, {"name": "Other"}])");
  Boot("A");
  SoundPlayer* first = SoundPlayer::Instance();
  ASSERT_NE(first, nullptr);
  first->PlayMusic("Music1");

  SceneManager::LoadScene("B");
  // Gives the load and the removal of the extra player time to take effect before anything is
  // checked.
  Frames(2);
  EXPECT_EQ(world().activeSceneName, "B");
  EXPECT_EQ(SoundPlayer::Instance(), first);
  EXPECT_EQ(first->PlayingMusic(), "Music1") << "music runs on across the load";
  int players = 0;
  // Counts over all objects, because Instance() would return the first player even if a second one
  // were still in the world.
  for (GameObject* go : world().Objects())
    if (go->GetComponent<SoundPlayer>()) ++players;
  EXPECT_EQ(players, 1) << "the copy carried by scene B is gone";
  EXPECT_EQ(Record().PlayCount("Music1"), 1u);
}

// Follows three voices with different rules: a named sound takes the sound volume when it starts,
// a running track is rescaled by the music volume, and a plain AudioSource keeps its own volume.
TEST_F(SoundComponentsTest, VolumesScaleTheNamedPlayerOnlyAndLastAcrossScenes) {
  WriteScene("A", std::string("[") + kPlayerObject + R"(,
    {"name": "Own", "components": [{"type": "AudioSource", "clip": "Tone", "loop": true}]}])");
  WriteScene("B", "[]");
  Boot("A");
  EXPECT_FLOAT_EQ(SoundVolume::GetSoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(SoundVolume::GetMusicVolume(), 1.0f);
  SoundPlayer* player = SoundPlayer::Instance();
  player->PlayMusic("Ingame");
  // Keeps the voice id rather than the record, so the live volume can be asked of the backend
  // after later plays.
  const VoiceId music = Last("Ingame")->voice;
  auto* own = world().Find("Own")->GetComponent<AudioSource>();
  own->Play();
  // The newest record belongs to the Own source because its Play call came last.
  const VoiceId ownVoice = Record().Played().back().voice;

  SoundVolume::SetSoundVolume(0.5f);
  SoundVolume::SetMusicVolume(0.0f);
  player->PlaySound("Blast");
  EXPECT_FLOAT_EQ(Last("Blast")->volume, 0.4f) << "source volume 0.8 times the sound volume";
  EXPECT_FLOAT_EQ(Audio().Mixer().Backend().Volume(music), 0.0f) << "a running track is rescaled at once";
  EXPECT_FLOAT_EQ(Audio().Mixer().Backend().Volume(ownVoice), 1.0f) << "an AudioSource is not the named player";

  // A volume above the range is clamped to 1, so the track returns to its source volume: 0.6 * 1 =
  // 0.6, not 1.2.
  SoundVolume::SetMusicVolume(2.0f);
  EXPECT_FLOAT_EQ(SoundVolume::GetMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Audio().Mixer().Backend().Volume(music), 0.6f);

  SceneManager::LoadScene("B");
  Frames(2);
  // Sound volume is the telling one here: 0.5 differs from the starting 1.0, while music volume is
  // back at 1.0 and would look the same after a reset.
  EXPECT_FLOAT_EQ(SoundVolume::GetSoundVolume(), 0.5f) << "volumes last for the whole run";
}

// Neither player names a sound or music group. The first one must then answer from the catalogue,
// and it stays the instance although a second player with the catalogue switched off is in the
// scene.
TEST_F(SoundComponentsTest, WithoutSourcesTheBuiltInCatalogueServes) {
  WriteScene("A", R"([{"name": "Player", "components": [{"type": "SoundPlayer"}]},
                     {"name": "Silent", "components": [{"type": "SoundPlayer", "useCatalogue": false}]}])");
  Boot("A");
  SoundPlayer* player = SoundPlayer::Instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject()->name, "Player");
  // Lookup is by exact name, so the spelling and the mixed capitals in this list are part of what
  // is checked.
  for (const char* name : {"Button_Click", "Blast", "BuildingColapse", "Gorilla2", "levelFailed", "BulletEffect"})
    EXPECT_TRUE(player->HasSound(name)) << name;
  for (const char* name : {"Music1", "Music2", "Ingame"}) EXPECT_TRUE(player->HasMusic(name)) << name;
  player->PlaySound("Button_Click");
  EXPECT_TRUE(Record().WasPlayed("Button_Click"));
}

// Takes one source at a time through its states. The record list grows along the way, and the
// later counts build on the earlier plays.
TEST_F(SoundComponentsTest, AudioSourcePlaysStopsLoopsAndMutes) {
  WriteScene("A", R"([
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "Tone", "loop": true, "playOnAwake": true}]},
    {"name": "Fx", "components": [{"type": "AudioSource", "clip": "Beep"}]},
    {"name": "Broken", "components": [{"type": "AudioSource", "clip": "NoSuchClip"}]}])");
  Boot("A");
  auto* music = world().Find("Music")->GetComponent<AudioSource>();
  auto* fx = world().Find("Fx")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying()) << "playOnAwake";

  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  Frames(8);  // the 0.1 s clip has ended
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(music->isPlaying()) << "a looping clip runs on";

  // Muted: the clip runs on silently; one-shots play nothing; unmuting by field works.
  music->mute = true;
  Frames(1);
  // The first record is the Music source, which started by itself when the scene loaded, before Fx
  // was played.
  const VoiceId v = Record().Played().front().voice;
  EXPECT_FLOAT_EQ(Audio().Mixer().Backend().Volume(v), 0.0f);
  EXPECT_TRUE(music->isPlaying());
  const std::size_t before = Record().Played().size();
  music->PlayOneShot("Beep");
  EXPECT_EQ(Record().Played().size(), before);
  music->mute = false;
  // The mute field is written directly, with no setter to react, so a frame has to pass before the
  // backend volume follows it.
  Frames(1);
  EXPECT_FLOAT_EQ(Audio().Mixer().Backend().Volume(v), 1.0f);

  fx->PlayOneShot("Beep", 0.5f);
  // The one-shot's scale of 0.5 is multiplied by the volume of Fx, which its scene entry leaves at
  // the default of 1.
  EXPECT_FLOAT_EQ(Record().Played().back().volume, 0.5f);
  EXPECT_FALSE(fx->isPlaying()) << "one-shots are not the source's clip";

  world().Find("Broken")->GetComponent<AudioSource>()->Play();
  // The one extra record is the one-shot from Fx above; the muted one-shot and the unknown clip
  // add none.
  EXPECT_EQ(Record().Played().size(), before + 1) << "an unknown clip plays nothing";

  world().Find("Music")->SetActive(false);
  // Checked without running a frame: deactivation has to stop the voice during the SetActive call
  // itself.
  EXPECT_FALSE(Audio().Mixer().Backend().IsPlaying(v)) << "a deactivated source stops";
}

// Clearing loop must neither cut the sound off nor let another pass begin. With a 1 s clip the
// passes end at 1 s and 2 s, and the checks fall on both sides of the second end.
TEST_F(SoundComponentsTest, LoopSwitchedOffWhilePlayingEndsWithTheCurrentPass) {
  WriteScene("A", R"([{"name": "Music", "components": [
    {"type": "AudioSource", "clip": "Tone", "loop": true, "playOnAwake": true}]}])");
  Boot("A");
  auto* music = world().Find("Music")->GetComponent<AudioSource>();
  RunSeconds(1.3f);  // 0.3 s into the second pass of the 1 s clip
  ASSERT_TRUE(music->isPlaying());
  music->loop = false;
  // Reaches 1.3 + 0.55 = 1.85 s, which is 0.15 s before the second pass ends.
  RunSeconds(0.55f);
  EXPECT_TRUE(music->isPlaying()) << "the pass plays to its end";
  // Reaches 2.1 s, just past the end of the second pass.
  RunSeconds(0.25f);
  EXPECT_FALSE(music->isPlaying()) << "and no further";
}

}  // namespace
}  // namespace aq::test
