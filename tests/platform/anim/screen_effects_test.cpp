// Full-screen effects: the scene fader's fade-out, load and fade-in, and the shared
// screen-blood intensity that fades by itself.
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/packages/fx/scene_fader.h"
#include "platform/packages/fx/screen_blood.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class ScreenEffectsTest : public EngineFixture {
 protected:
  // Looks the fader up on each call, because a scene load replaces the object and a stored pointer
  // would go stale. Gives null when the scene has no fader.
  SceneFader* Fader() {
    GameObject* go = world().Find("Fader");
    return go ? go->GetComponent<SceneFader>() : nullptr;
  }
};

TEST_F(ScreenEffectsTest, FadesOutInRealTimeLoadsTheSceneAndTheNewSceneFadesIn) {
  const char* fader = R"([{"name": "Fader", "components": [{"type": "SceneFader", "fadeDuration": 0.5}]}])";
  WriteScene("Menu", fader);
  WriteScene("Level01", fader);
  StartEngine();
  ASSERT_TRUE(engine().Start("Menu"));
  EXPECT_FLOAT_EQ(Fader()->alpha, 1.0f) << "a scene starts covered";
  RunSeconds(0.25f);
  EXPECT_NEAR(Fader()->alpha, 0.5f, 0.02f);
  // 0.55 s have now run in all, past the 0.5 s fade, so alpha is exactly 0 and not merely close to
  // it.
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Fader()->alpha, 0.0f);
  EXPECT_FALSE(Fader()->IsFading());

  Time::SetTimeScale(0);  // a paused game still fades
  Fader()->FadeTo("Level01");
  Fader()->FadeTo("Menu");  // a second request during the fade-out is ignored
  RunSeconds(0.25f);
  EXPECT_NEAR(Fader()->alpha, 0.5f, 0.02f);
  EXPECT_EQ(world().activeSceneName, "Menu");
  int frames = 0;
  // The 0.25 s above used 15 of the 30 frames of the fade-out, so 15 remain. The cap of 30 ends
  // the loop if the load never comes, and the count check then fails.
  while (world().activeSceneName == "Menu" && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 15) << "the load follows the end of the 0.5 s fade-out";
  EXPECT_EQ(world().activeSceneName, "Level01");
  ASSERT_NE(Fader(), nullptr);
  EXPECT_FLOAT_EQ(Fader()->alpha, 1.0f) << "the new scene's fader starts covered";
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(Fader()->alpha, 0.0f);
}

TEST_F(ScreenEffectsTest, AKeptFaderFadesInAfterItsLoadAndAnUnknownSceneIsRefused) {
  WriteScene("Menu", R"([{"name": "Fader", "components": [{"type": "SceneFader", "fadeDuration": 0.2,
                                                          "fadeInOnStart": false}]}])");
  WriteScene("Next", "[]");
  StartEngine();
  ASSERT_TRUE(engine().Start("Menu"));
  SceneFader* f = Fader();
  EXPECT_FLOAT_EQ(f->alpha, 0.0f);
  // Next is an empty scene, so only this call keeps the fader alive through the load and f valid
  // after it.
  DontDestroyOnLoad(f->gameObject());

  // Emptied first, so that the match on Nowhere can only come from the refused request.
  LogSink::Clear();
  f->FadeTo("Nowhere");
  EXPECT_FALSE(f->IsFading());
  EXPECT_TRUE(LogSink::Contains("Nowhere"));

  // Started as a routine by name, as a button binding would.
  const Value arg("Next");
  EXPECT_TRUE(f->CallMethod("FadeOut", &arg));
  // The fade-out takes 0.2 s and the load follows, so at 0.3 s the fade-in is under way but not
  // done. This happens with fadeInOnStart off, because the kept fader brings in the scene it
  // loaded itself.
  RunSeconds(0.3f);
  EXPECT_EQ(world().activeSceneName, "Next");
  EXPECT_TRUE(f->IsFading()) << "fading the new scene in";
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(f->alpha, 0.0f);
  EXPECT_FALSE(f->IsFading());
}

TEST_F(ScreenEffectsTest, BloodIntensityIsSharedClampedAndFadesAtTheGivenRate) {
  WriteScene("A", R"([{"name": "Hud", "components": [{"type": "ScreenBloodOverlay", "fadeRate": 0.6}]}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("A"));
  EXPECT_FLOAT_EQ(ScreenBlood::Intensity(), 0.0f);
  ScreenBlood::SetIntensity(0.7f);
  EXPECT_FLOAT_EQ(ScreenBlood::Intensity(), 0.7f);
  Frames(30);  // half a second at 0.6 per second
  // 0.7 less 0.6 x 0.5 is 0.4.
  EXPECT_NEAR(ScreenBlood::Intensity(), 0.4f, 1e-3);
  // Raise keeps the larger of the two values: 0.2 leaves 0.4 as it is, and 0.45 replaces it.
  ScreenBlood::Raise(0.2f);
  EXPECT_NEAR(ScreenBlood::Intensity(), 0.4f, 1e-3) << "raising never lowers";
  ScreenBlood::Raise(0.45f);
  EXPECT_FLOAT_EQ(ScreenBlood::Intensity(), 0.45f);
  // A whole second would take 0.6 from 0.45, so the intensity has to stop at 0 and not go
  // negative.
  Frames(60);
  EXPECT_FLOAT_EQ(ScreenBlood::Intensity(), 0.0f);
  // Values above 1 are held at 1, and NaN becomes 0 so that it cannot stick in the shared
  // intensity.
  ScreenBlood::SetIntensity(5.0f);
  EXPECT_FLOAT_EQ(ScreenBlood::Intensity(), 1.0f);
  ScreenBlood::SetIntensity(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(ScreenBlood::Intensity(), 0.0f);
}

}  // namespace
}  // namespace aq::test
