// Numbers in scenario scripts and on the command line: values past their range are errors
// that name the line or the flag, never an overflow, an infinity stored or a crash.
#include <fstream>
#include <sstream>

#include "app/app_options.h"
#include "app/scenario_script.h"
#include "platform/store/active_store.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Feeds numbers at, near and past their limits to the script runner and to the command line
// parser. Gauge gives scripts a reflected float and a vector to set, and the fixture's Run writes,
// loads and runs a one-line file. Parse does the same for a list of arguments, with no engine
// involved. A refusal is always code 2, so the tests for scripts, and the later one for options,
// also look for the reason in the printed text.
class Gauge : public Behaviour {
  AQ_COMPONENT(Gauge)
  float level = 1;
  Vector3 offset{0};
};
AQ_DEFINE_TYPE(Gauge, Behaviour)
void Gauge::Reflect(TypeBuilder<Gauge>& t) { t.Field("level", &Gauge::level).Field("offset", &Gauge::offset); }

class ScriptNumbers : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Gauge>();
    WriteScene("Play", R"([{"name": "G", "components": [{"type": "Gauge"}]}])");
    StartEngine();
    // A fatal failure in SetUp makes the test framework skip the test body, so no script runs
    // without its scene.
    ASSERT_TRUE(engine().Start("Play"));
  }
  // Runs a one-line script; returns its exit code and output.
  int Run(const std::string& line, std::string* out) {
    const std::string path = (assetDir_ / "numbers.aqs").string();
    std::ofstream(path) << line << "\n";
    std::vector<ScriptLine> lines;
    std::ostringstream text;
    const int code = LoadScenarioScript(path, lines, text) ? RunScenarioScript(engine(), lines, text, 1.0f / 60) : 2;
    *out = text.str();
    return code;
  }
};

TEST_F(ScriptNumbers, ValuesPastTheirRangeStopTheScriptAtTheirLine) {
  // A float ends near 3.4e38, so 1e39 is too large alone or inside a vector. 4294967296 is 2 to
  // the power of 32, which would become 0 if cut to 32 bits. A clock offset takes one sign only,
  // and waits have an upper limit, so that 1e30 seconds is refused instead of started.
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"set field G Gauge.level 1e39", "Gauge.level"},
      {"set field G Gauge.offset [0,1e39,0]", "offset"},
      {"set pref Ratio 1e39", "float range"},
      {"set pref Coins 4294967296", "32-bit"},
      {"clock ++5h", "not a time offset"},
      {"clock +-5h", "not a time offset"},
      {"clock +99999999999999999999h", "too far"},
      {"wait 1e30", "longest wait"},
      {"wait 100000000", "longest wait"},
      {"wait-scene Play 1e30", "longest wait"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(Run(c.line, &out), 2) << c.line;
    EXPECT_NE(out.find("line 1: "), std::string::npos) << c.line << ": " << out;
    EXPECT_NE(out.find(c.why), std::string::npos) << c.line << ": " << out;
  }
  const Gauge* g = engine().world().Find("G")->GetComponent<Gauge>();
  // Level still has its initial 1, so the range is checked before the field is written, not after.
  EXPECT_EQ(g->level, 1.0f) << "nothing past the range was stored";
  EXPECT_FALSE(ActiveStore().HasKey("Ratio"));
}

TEST_F(ScriptNumbers, ValuesWithinTheirRangeStillWork) {
  std::string out;
  // Just below the largest float, and on the next line the lowest 32-bit integer, so the checks
  // must not cut off valid values at the edges.
  EXPECT_EQ(Run("set field G Gauge.level 3.4e38", &out), 0) << out;
  EXPECT_EQ(Run("set pref Coins -2147483648", &out), 0) << out;
  EXPECT_EQ(Run("clock +999999999s", &out), 0) << out;
  EXPECT_EQ(Run("wait 0.05", &out), 0) << out;
  EXPECT_EQ(ActiveStore().GetInt("Coins"), -2147483648);
}

// The exit code of a command line (nullopt: it would run).
std::optional<int> Parse(std::vector<std::string> args, AppOptions* parsed = nullptr) {
  args.insert(args.begin(), "apequake");
  std::vector<char*> argv;
  // The pointers lead into args, so no string may be added once this loop has begun.
  for (auto& a : args) argv.push_back(a.data());
  AppOptions o;
  const std::optional<int> code = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), o);
  // Copied from a new AppOptions on each call, even after a refusal, so nothing from an earlier
  // parse is left in the caller's object.
  if (parsed != nullptr) *parsed = o;
  return code;
}

TEST(AppOptionsNumbers, RunLengthsRefuseNanInfinityAndHugeValuesWithTheUsage) {
  // A NaN compares false with any bound, so a plain test for too small or too large would let it
  // through. "1x" starts as a number but has text left over, and the last entry has no digits.
  for (const char* bad : {"nan", "-nan", "inf", "1e30", "-1", "1x", ""}) {
    EXPECT_EQ(Parse({"--headless", "--seconds", bad}), 2) << bad;
    EXPECT_EQ(Parse({"--headless", "--frames", bad}), 2) << bad;
  }
  EXPECT_EQ(Parse({"--headless", "--seconds", "10000001"}), 2);
  // One past the limit, while 600000000 is accepted below. At 60 frames per second that is
  // 10000000 seconds, the figure just exceeded in the line above.
  EXPECT_EQ(Parse({"--headless", "--frames", "600000001"}), 2);
  EXPECT_EQ(Parse({"--headless", "--frames", "2.5"}), 2);
  // The seed is a whole number, but it does not fit in 32 bits.
  EXPECT_EQ(Parse({"--headless", "--seed", "99999999999"}), 2);
  EXPECT_EQ(Parse({"--headless", "--seconds", "1.5"}), std::nullopt);
  EXPECT_EQ(Parse({"--headless", "--frames", "600000000"}), std::nullopt);
}

// --render-scale takes 0.25..1 and --bench-frames a whole count of drawn frames; anything
// else is refused with the usage and a line that says why.
TEST(AppOptionsNumbers, RenderScaleAndBenchFramesRefuseWhatTheyCannotUse) {
  // The reasons keep three kinds of mistake apart: text that is no number, a number out of range,
  // and options that cannot be combined. So "nan" is reported as not a number, while 1e30 frames
  // is out of range. Counting drawn frames makes no sense in a run without drawing, hence the
  // refusal with --headless and --record.
  const struct {
    std::vector<std::string> args;
    const char* why;
  } refused[] = {
      {{"--offscreen", "--render-scale", "2"}, "outside 0.25 to 1"},
      {{"--offscreen", "--render-scale", "0.2"}, "outside 0.25 to 1"},
      {{"--offscreen", "--render-scale", "0"}, "outside 0.25 to 1"},
      {{"--offscreen", "--render-scale", "nan"}, "not a number"},
      {{"--offscreen", "--render-scale", "half"}, "not a number"},
      {{"--offscreen", "--bench-frames", "0"}, "outside 1 to"},
      {{"--offscreen", "--bench-frames", "-5"}, "outside 1 to"},
      {{"--offscreen", "--bench-frames", "2.5"}, "not a whole number"},
      {{"--offscreen", "--bench-frames", "1e30"}, "outside 1 to"},
      {{"--offscreen", "--bench-frames", "10", "--frames", "10"}, "excludes"},
      {{"--headless", "--bench-frames", "10"}, "not headless"},
      {{"--bench-frames", "10", "--record", "run.rec"}, "not headless"},
  };
  for (const auto& c : refused) {
    // The capture is started anew for each case, so a reason printed for one cannot satisfy the
    // next.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse(c.args), 2) << c.args.back();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.why), std::string::npos) << c.args.back() << ": " << err;
  }

  AppOptions o;
  // 0.25 is the lower limit itself and is accepted.
  EXPECT_EQ(Parse({"--offscreen", "--render-scale", "0.25", "--bench-frames", "600"}, &o), std::nullopt);
  EXPECT_EQ(o.renderScale, 0.25f);
  EXPECT_EQ(o.benchFrames, 600);
  // The same object is passed again, so these checks also show that the earlier 0.25 and 600 do
  // not linger. A benchFrames of 0 means no count was given, since 0 is refused as an argument.
  EXPECT_EQ(Parse({"--offscreen"}, &o), std::nullopt);
  EXPECT_FALSE(o.renderScale.has_value()) << "unset: the remembered setting applies";
  EXPECT_EQ(o.benchFrames, 0);
}

}  // namespace
}  // namespace aq::test
