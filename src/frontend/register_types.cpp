/*
 * Makes the frontend's component classes known to the type registry in a single call. Each
 * component has its own RegisterType line, and the sound catalogue goes first through its own
 * Register function. A new component in this folder needs both its include and a line in the list.
 */
#include "frontend/register_types.h"

#include "frontend/audio/audio_manager_new.h"
#include "frontend/audio/settings_menu_listener.h"
#include "frontend/audio/sound_catalogue.h"
#include "frontend/daily/daily_rewards_interface.h"
#include "frontend/daily/spin_wheel_listener.h"
#include "frontend/developer_only.h"
#include "frontend/level_select/level_selection.h"
#include "frontend/menu/main_menu_handler.h"
#include "frontend/menu/main_menu_manager.h"
#include "frontend/menu/ui_manager.h"
#include "frontend/startup/check_internet.h"
#include "frontend/startup/ddol.h"
#include "frontend/startup/intro_handler.h"
#include "frontend/startup/load_game_script.h"
#include "frontend/startup/scene_link.h"
#include "frontend/startup/splash_script.h"
#include "frontend/startup/tutorial_handler.h"
#include "frontend/startup/video_handler.h"
#include "frontend/store/boat_selection_page_handler.h"
#include "frontend/store/camera_lerp.h"
#include "frontend/store/gorilla_caption.h"
#include "frontend/store/turntable.h"

namespace aq {

// Nothing here remembers an earlier call, so a second call would repeat each registration. The
// class names are template arguments, so a misspelt or removed class fails at compile time and not
// when a scene is loaded.
void RegisterFrontendTypes() {
  SoundCatalogue::Register();
  RegisterType<SplashScript>();
  RegisterType<VideoHandler>();
  RegisterType<IntroHandler>();
  RegisterType<LoadGameScript>();
  RegisterType<TutorialHandler>();
  RegisterType<DDOL>();
  RegisterType<Check_Internet>();
  RegisterType<SceneLink>();
  RegisterType<MainMenuHandler>();
  RegisterType<MainMenuManager>();
  RegisterType<UIManager>();
  RegisterType<BoatSelectionPageHandler>();
  RegisterType<CameraLerp>();
  RegisterType<Turntable>();
  RegisterType<GorillaCaption>();
  RegisterType<levelSelection>();
  RegisterType<AudioManager_New>();
  RegisterType<SettingsMenuListener>();
  RegisterType<DeveloperOnly>();
  RegisterType<SpinWheelListener>();
  RegisterType<DailyRewardsInterface>();
}

}  // namespace aq
