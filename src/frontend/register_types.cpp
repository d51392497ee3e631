#include "frontend/register_types.h"

#include "frontend/daily/daily_rewards_interface.h"
#include "frontend/daily/spin_wheel_listener.h"
#include "frontend/startup/check_internet.h"
#include "frontend/startup/ddol.h"
#include "frontend/startup/intro_handler.h"
#include "frontend/startup/load_game_script.h"
#include "frontend/startup/scene_link.h"
#include "frontend/startup/splash_script.h"
#include "frontend/startup/tutorial_handler.h"
#include "frontend/startup/video_handler.h"

namespace aq {

void RegisterFrontendTypes() {
  RegisterType<SplashScript>();
  RegisterType<VideoHandler>();
  RegisterType<IntroHandler>();
  RegisterType<LoadGameScript>();
  RegisterType<TutorialHandler>();
  RegisterType<DDOL>();
  RegisterType<Check_Internet>();
  RegisterType<SceneLink>();
  RegisterType<SpinWheelListener>();
  RegisterType<DailyRewardsInterface>();
}

}  // namespace aq
