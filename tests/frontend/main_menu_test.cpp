// Main menu controllers: the master sound switch, the record's coin reward at the 32-bit
// limit, panel switching with absent panels, and the screen switcher.
#include "frontend/developer_only.h"
#include "frontend/menu/main_menu_handler.h"
#include "frontend/menu/main_menu_manager.h"
#include "frontend/menu/ui_manager.h"
#include "menus_fixture.h"
#include "platform/audio/sound_volume.h"

namespace aq::test {
namespace {

// Drives the menu components directly and checks what they leave in the store, on their labels and
// in the active flags of their objects. The sound and coin tests store a value, call a handler and
// read the store and the caption back. The panel and screen tests hand over bare objects and look
// only at which of them stay active. The last test replaces the fixture's engine, so it uses no
// object made before that.
class MainMenuTest : public MenusFixture {};

TEST_F(MainMenuTest, MasterSwitchIsOnOnlyAtExactlyOne) {
  auto* menu = MakeWith<MainMenuHandler>("Menu");
  menu->SoundOn = "on";
  menu->SoundOff = "off";
  menu->SoundBtn = Make("Button")->AddComponent<Image>();
  menu->MusicOnOff = Make("Caption")->AddComponent<Text>();
  struct Case {
    float stored;
    bool on;
    float afterPress;
  };
  // Only a stored 1.0 counts as on. 0.5 and even 1.0001 read as off, so a press from there stores
  // 1 and not 0.
  for (Case c : {Case{1.0f, true, 0.0f}, Case{0.0f, false, 1.0f}, Case{0.5f, false, 1.0f}, Case{1.0001f, false, 1.0f}}) {
    store().SetFloat("SetVolume", c.stored);
    menu->CheckSoundOnOff();
    EXPECT_EQ(menu->SoundBtn->sprite, c.on ? "on" : "off") << c.stored;
    EXPECT_EQ(menu->MusicOnOff->text, c.on ? "MUSIC ON" : "MUSIC OFF");
    EXPECT_FLOAT_EQ(SoundVolume::GetSoundVolume(), c.on ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(SoundVolume::GetMusicVolume(), c.on ? 1.0f : 0.0f);
    menu->SoundOnOff();
    EXPECT_FLOAT_EQ(store().GetFloat("SetVolume"), c.afterPress);
    EXPECT_EQ(menu->MusicOnOff->text, c.on ? "MUSIC OFF" : "MUSIC ON");
  }
}

TEST_F(MainMenuTest, BonusCoinsSaturateAndLeaveTheBalanceAlone) {
  auto* manager = MakeWith<MainMenuManager>("Main Menu Manager");
  manager->playerCoinsText = Make("Coins")->AddComponent<Text>();
  store().SetInt("TotalCoins", 1000);
  store().SetInt("coin", 200);
  manager->Rewed();
  EXPECT_EQ(store().GetInt("coin"), 700);
  EXPECT_EQ(manager->playerCoinsText->text, "700");
  // The balance is 100 below the limit and the reward is 500 (200 became 700 above), so a plain
  // sum would overflow a signed int.
  store().SetInt("coin", kIntMax - 100);
  manager->Rewed();
  EXPECT_EQ(store().GetInt("coin"), kIntMax);
  EXPECT_EQ(store().GetInt("TotalCoins"), 1000);
}

TEST_F(MainMenuTest, PanelButtonsSkipAbsentPanels) {
  auto* manager = MakeWith<MainMenuManager>("Main Menu Manager");
  GameObject* main = Make("Main");
  manager->MainMenu_Panel = main;
  manager->ShowSpinWheelPanel();  // no spin-wheel panel: only the main one hides
  EXPECT_FALSE(main->activeSelf());
  manager->HideSpinWheelPanel();
  EXPECT_TRUE(main->activeSelf());
  manager->SwitchPanel(nullptr, nullptr);
}

TEST_F(MainMenuTest, ScreenSwitcherShowsOneScreen) {
  auto* ui = MakeWith<UIManager>("UI");
  GameObject* screens[] = {Make("Main"), Make("Settings"), Make("Store")};
  ui->MainMenu = screens[0];
  ui->Settings = screens[1];
  ui->Store = screens[2];
  Frames(1);
  EXPECT_TRUE(screens[0]->activeSelf());
  EXPECT_FALSE(screens[1]->activeSelf());
  EXPECT_FALSE(screens[2]->activeSelf());
  ui->OnButtonDown(screens[2]);
  EXPECT_FALSE(screens[0]->activeSelf());
  EXPECT_TRUE(screens[2]->activeSelf());
  // An empty reference still hides the screen on show; there is just none to put in its place.
  ui->OnButtonDown(Ref<GameObject>());
  EXPECT_FALSE(screens[2]->activeSelf());
}

TEST_F(MainMenuTest, DeveloperControlsShowOnlyWithTheDeveloperFlag) {
  for (bool developer : {false, true}) {
    EngineOptions o;
    o.assetDir = assetDir_;
    o.inMemoryStore = true;
    o.developer = developer;
    // Destroys the old engine first. The assignment alone would build the new engine while the old
    // one was still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>(o);
    GameObject* unlockAll = Make("UnlockAll");
    unlockAll->AddComponent<DeveloperOnly>();
    // No frame runs in between, so the component must have settled the active flag by the time
    // AddComponent returns.
    EXPECT_EQ(unlockAll->activeSelf(), developer);
  }
}

}  // namespace
}  // namespace aq::test
