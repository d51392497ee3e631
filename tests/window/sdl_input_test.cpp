// SDL input: a gamepad through SDL's virtual joystick (a controller plugged in after start
// is taken up, its attack button and stick reach the game, unplugging lets go of
// everything, a controller plugged in again works again), and high-DPI mouse positions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/register_all_types.h"
#include "app/window/sdl_input.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

namespace aq::test {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    RegisterAllTypes();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    EngineOptions o;
    o.inMemoryStore = true;
    o.headless = true;
    engine_ = std::make_unique<Engine>(o);
    input_ = std::make_unique<SdlInput>();
  }
  void TearDown() override {
    input_.reset();
    engine_.reset();
    SDL_Quit();
    LogSink::SetEcho(true);
  }
  // Hands every pending SDL event to the game and runs one frame.
  void Pump() {
    SDL_GameControllerUpdate();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) input_->Handle(ev, *InputSystem::Current(), 1280, 720, false);
    engine_->Frame(1.0f / 60.0f);
  }
  int Plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    Pump();
    return index;
  }
  static SDL_Joystick* Device(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlInput> input_;
};

TEST_F(SdlInputTest, HotPlugAttackAndStick) {
  EXPECT_FALSE(input_->HasController());
  const int index = Plug();
  ASSERT_TRUE(input_->HasController()) << "a controller plugged in while the game runs is taken up";
  SDL_Joystick* pad = Device(index);
  ASSERT_NE(pad, nullptr);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Pump();
  InputSystem& in = *InputSystem::Current();
  EXPECT_TRUE(in.TouchButtonHeld("Attack1")) << "X is the first attack";
  EXPECT_GT(in.VirtualStick().x, 0.9f);

  SDL_JoystickDetachVirtual(index);
  Pump();
  Pump();
  EXPECT_FALSE(input_->HasController());
  EXPECT_FALSE(in.TouchButtonHeld("Attack1")) << "unplugging lets go of the button";
  EXPECT_LT(std::abs(in.VirtualStick().x), 0.01f) << "and of the stick";

  const int again = Plug();
  ASSERT_TRUE(input_->HasController());
  SDL_JoystickSetVirtualButton(Device(again), SDL_CONTROLLER_BUTTON_B, 1);
  Pump();
  EXPECT_TRUE(in.TouchButtonHeld("Attack2"));
  SDL_JoystickDetachVirtual(again);
}

TEST_F(SdlInputTest, MousePositionsAreScaledToDrawablePixels) {
  input_->SetPointerScale(2.0f, 2.0f);  // a high-DPI screen: two pixels a point
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.x = 100;
  ev.motion.y = 50;
  input_->Handle(ev, *InputSystem::Current(), 2560, 1440, false);
  engine_->Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(InputSystem::Current()->MousePosition().x, 200.0f);
  EXPECT_FLOAT_EQ(InputSystem::Current()->MousePosition().y, 100.0f);
}

}  // namespace
}  // namespace aq::test
