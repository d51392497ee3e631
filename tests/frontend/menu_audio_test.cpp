// The own audio manager and the settings toggles: one live manager, mutes from the store,
// and the click of a toggle press heard only when sound was on before it.
#include "frontend/audio/audio_manager_new.h"
#include "frontend/audio/settings_menu_listener.h"
#include "menus_fixture.h"

namespace aq::test {
namespace {

class MenuAudioTest : public MenusFixture {
 protected:
  AudioManager_New* MakeManager(const std::string& name) {
    GameObject* go = Make(name);
    GameObject* music = Make(name + " Music");
    GameObject* sound = Make(name + " Sound");
    auto* m = go->AddComponent<AudioManager_New>();
    m->musicSource = music->AddComponent<AudioSource>();
    m->soundSource = sound->AddComponent<AudioSource>();
    m->clickSound = "Click";
    m->bgMusic = "Music1";
    m->SetVolumes();
    return m;
  }
};

TEST_F(MenuAudioTest, SecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
  auto* first = MakeManager("A");
  auto* second = MakeManager("B");
  Frames(1);
  EXPECT_EQ(AudioManager_New::instance.Get(), first);
  EXPECT_EQ(world().FindByPath("B", true), nullptr);
  (void)second;
}

TEST_F(MenuAudioTest, ToggleClickIsHeardOnlyWhenSwitchingSoundOff) {
  auto* audio = MakeManager("Audio");
  GameObject* panel = Make("Settings");
  panel->SetActive(false);
  auto* settings = panel->AddComponent<SettingsMenuListener>();
  settings->soundToggleImage = Make("SoundToggle")->AddComponent<Image>();
  settings->soundOnSprite = "on";
  settings->soundOffSprite = "off";
  panel->SetActive(true);
  EXPECT_EQ(settings->soundToggleImage->sprite, "on");

  const std::size_t before = Plays("Click");
  settings->ToggleSound();  // on -> off: this press still clicks
  EXPECT_EQ(Plays("Click"), before + 1);
  EXPECT_EQ(store().GetInt("SoundVolumed", 1), 0);
  EXPECT_TRUE(audio->soundSource->mute);
  settings->ToggleSound();  // off -> on: silent
  EXPECT_EQ(Plays("Click"), before + 1);
  EXPECT_FALSE(audio->soundSource->mute);

  // A stored 2 shows the off picture, leaves the source unmuted, and the next press stores 1.
  store().SetInt("SoundVolumed", 2);
  panel->SetActive(false);
  panel->SetActive(true);
  audio->SetVolumes();
  EXPECT_EQ(settings->soundToggleImage->sprite, "off");
  EXPECT_FALSE(audio->soundSource->mute);
  settings->ToggleSound();
  EXPECT_EQ(store().GetInt("SoundVolumed"), 1);
}

TEST_F(MenuAudioTest, MutedMusicSourceKeepsItsStateUntilGameplayStop) {
  auto* audio = MakeManager("Audio");
  audio->PlayBGMusic();
  EXPECT_TRUE(audio->isBGMusicPlaying);
  audio->SetAudioMute(audio->musicSource.Get(), 0);
  audio->StopBGMusic();  // muted: nothing changes
  EXPECT_TRUE(audio->isBGMusicPlaying);
  EXPECT_EQ(audio->musicSource->clip, "Music1");
  audio->StopGameplayMusic();  // stops whether muted or not
  EXPECT_TRUE(audio->musicSource->clip.empty());
  audio->SetAudioMute(nullptr, 0);
}

}  // namespace
}  // namespace aq::test
