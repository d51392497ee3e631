// The wheel of fortune: weighted picks, a decelerating spin that stops with the chosen
// piece under the pointer, and its start and end actions.
#include "platform/packages/wheel/wheel_of_fortune.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class WheelTest : public EngineFixture {
 protected:
  WheelOfFortune& MakeWheel(std::vector<float> chances) {
    StartEngine();
    GameObject* go = world().CreateGameObject("Wheel");
    auto* wheel = go->AddComponent<WheelOfFortune>();
    for (std::size_t i = 0; i < chances.size(); ++i) {
      WheelPiece p;
      p.Amount = 10 * static_cast<int>(i + 1);
      p.Chance = chances[i];
      wheel->pieces.push_back(p);
    }
    return *wheel;
  }
};

TEST_F(WheelTest, PicksOnlyPiecesWithAChanceAndInProportionToIt) {
  WheelOfFortune& wheel = MakeWheel({0, 1, 3, 0, -2, std::numeric_limits<float>::quiet_NaN()});
  Random::InitState(3);
  int counts[6] = {};
  for (int i = 0; i < 4000; ++i) {
    const int k = wheel.PickIndex();
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 6);
    ++counts[k];
  }
  EXPECT_EQ(counts[0] + counts[3] + counts[4] + counts[5], 0);
  EXPECT_NEAR(static_cast<double>(counts[2]) / counts[1], 3.0, 0.35);

  WheelOfFortune& none = MakeWheel({0, 0});
  EXPECT_EQ(none.PickIndex(), -1);
  EXPECT_FALSE(none.Spin());
  EXPECT_TRUE(LogSink::Contains("no piece has a Chance above 0"));
  EXPECT_FALSE(none.IsSpinning());
}

TEST_F(WheelTest, EverySpinSlowsDownAndStopsWithItsPieceUnderThePointer) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    WheelOfFortune& wheel = MakeWheel({5, 1, 1, 2, 1, 1, 3});
    Random::InitState(seed);
    int starts = 0, ends = 0, paid = -1;
    wheel.SetOnSpinStart([&] { ++starts; });
    wheel.SetOnSpinEnd([&](const WheelPiece& p) {
      ++ends;
      paid = p.Amount;
    });
    ASSERT_TRUE(wheel.Spin());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(wheel.Spin()) << "a second spin while one runs";
    float last = wheel.angle, lastStep = std::numeric_limits<float>::max(), travelled = 0;
    int frames = 0;
    while (wheel.IsSpinning() && frames < 1000) {
      Frames(1);
      const float step = std::fmod(wheel.angle - last + 360.0f, 360.0f);
      if (wheel.IsSpinning()) {
        EXPECT_LE(step, lastStep + 1e-3f) << "seed " << seed << " frame " << frames;
      }
      lastStep = step;
      travelled += step;
      last = wheel.angle;
      ++frames;
    }
    ASSERT_FALSE(wheel.IsSpinning());
    EXPECT_NEAR(frames / 60.0f, wheel.spinDuration, 0.05f);
    EXPECT_GE(travelled, 360.0f * static_cast<float>(wheel.spinTurns));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(wheel.PieceAt(wheel.angle), wheel.ChosenIndex()) << "seed " << seed;
    EXPECT_EQ(paid, wheel.pieces[static_cast<std::size_t>(wheel.ChosenIndex())].Amount);
  }
}

TEST_F(WheelTest, AForcedPieceWinsTheNextSpinOnlyAndFinishEndsAtOnce) {
  WheelOfFortune& wheel = MakeWheel({1, 0, 1});
  wheel.SetNextPiece(1);  // even a piece without a chance: scripts pick what they test
  wheel.SetNextPiece(7);  // out of range: ignored with an error line
  EXPECT_TRUE(LogSink::Contains("no piece 7"));
  int paid = 0;
  wheel.SetOnSpinEnd([&](const WheelPiece& p) { paid = p.Amount; });
  ASSERT_TRUE(wheel.Spin());
  wheel.FinishSpin();
  EXPECT_FALSE(wheel.IsSpinning());
  EXPECT_EQ(paid, 20);
  EXPECT_EQ(wheel.PieceAt(wheel.angle), 1);
  ASSERT_TRUE(wheel.Spin());
  wheel.FinishSpin();
  EXPECT_NE(wheel.ChosenIndex(), 1);
}

}  // namespace
}  // namespace aq::test
