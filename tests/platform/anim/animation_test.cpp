// The clip player: play by name with clip lengths from data, queues and cross-fades.
#include "platform/anim/animation.h"

#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class AnimationTest : public EngineFixture {
 protected:
  // Boots a scene with one Dino whose default clip is Walk and returns its player. The clip
  // lengths in this data set the frame counts used below, at 60 frames to the second.
  Animation* Boot() {
    WriteScene("A", R"([{"name": "Dino", "components": [{"type": "Animation", "clip": "Walk",
      "clips": [{"name": "Walk", "length": 1, "loop": true}, {"name": "DieNew", "length": 0.5},
                {"name": "Lie", "length": 2}, {"name": "Roar", "length": 0.25}]}]}])");
    StartEngine();
    EXPECT_TRUE(engine().Start("A"));
    return world().Find("Dino")->GetComponent<Animation>();
  }
};

TEST_F(AnimationTest, PlaysByNameUntilTheClipEndsAndQueuesWhatFollows) {
  Animation* a = Boot();
  EXPECT_EQ(a->currentClip, "Walk") << "the default clip plays automatically";
  Frames(120);
  EXPECT_TRUE(a->IsPlaying("Walk")) << "a looping clip runs on";

  EXPECT_TRUE(a->Play("DieNew"));
  a->PlayQueued("Lie");
  a->PlayQueued("Roar");
  EXPECT_TRUE(a->IsPlaying("DieNew"));
  EXPECT_FALSE(a->IsPlaying("Walk")) << "Play replaces what played";
  Frames(31);  // past the 0.5 s clip
  EXPECT_EQ(a->currentClip, "Lie");
  // Lie lasts 2 s, which is 120 frames, so these carry it to its end and Roar takes over. Roar
  // lasts 0.25 s, or 15 frames, and the 16 that follow go one past it.
  Frames(120);
  EXPECT_EQ(a->currentClip, "Roar");
  Frames(16);
  EXPECT_FALSE(a->isPlaying()) << "the queue has run out";

  EXPECT_FALSE(a->Play("die")) << "clip names are exact";
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(a->PlayQueued("Roar")) << "queued with nothing playing: plays at once";
  EXPECT_EQ(a->currentClip, "Roar");
}

TEST_F(AnimationTest, CrossFadeBlendsTheWeightsOverTheFade) {
  Animation* a = Boot();
  EXPECT_TRUE(a->CrossFade("Lie", 0.5f));
  EXPECT_EQ(a->currentClip, "Lie");
  Frames(15);  // half the fade
  EXPECT_NEAR(a->Weight("Lie"), 0.5f, 0.02f);
  EXPECT_NEAR(a->Weight("Walk"), 0.5f, 0.02f);
  EXPECT_TRUE(a->IsPlaying("Walk")) << "still fading out";
  // With the 15 before, 31 frames have run, one more than the 30 of the 0.5 s fade. The weights
  // are then exactly 1 and 0, and Walk counts as stopped.
  Frames(16);
  EXPECT_FLOAT_EQ(a->Weight("Lie"), 1.0f);
  EXPECT_FLOAT_EQ(a->Weight("Walk"), 0.0f);
  EXPECT_FALSE(a->IsPlaying("Walk"));
}

}  // namespace
}  // namespace aq::test
