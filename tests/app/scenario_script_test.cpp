// Scenario scripts: parsing, values, errors with line numbers, and determinism.
#include <fstream>
#include <sstream>

#include "app/scenario_script.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Checks script handling stage by stage: splitting a line into tokens, giving a token a kind of
// value, loading a file, and running it on an engine in steps of 1/60 s. Wanderer adds up random
// draws in every frame, so its final state depends on the seed and on the number of frames. The
// fixture writes the "Play" scene but leaves starting the engine to each test, because the
// determinism test needs engines with seeds of its own. Run returns the exit code and hands back
// the printed text.
class Wanderer : public Behaviour {
  AQ_COMPONENT(Wanderer)
  Vector3 drift{0};
  int hits = 0;
  void Update() override {
    drift += Vector3(Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f));
    // The sum depends on every draw before it, so one draw more or less in an earlier frame
    // changes what follows.
    hits += Random::Range(0, 3);
  }
};
AQ_DEFINE_TYPE(Wanderer, Behaviour)
void Wanderer::Reflect(TypeBuilder<Wanderer>& t) { t.Field("drift", &Wanderer::drift).Field("hits", &Wanderer::hits); }

class ScenarioScriptTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Wanderer>();
    WriteScene("Play", R"([{"name": "W", "components": [{"type": "Wanderer"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "1:15"}]}]}])");
  }
  std::string WriteScript(const std::string& body) {
    std::string path = (assetDir_ / "test.aqs").string();
    std::ofstream(path) << body;
    return path;
  }
  int Run(const std::string& body, std::string* out) {
    std::vector<ScriptLine> lines;
    std::ostringstream text;
    // A file that does not load ends with the same code 2 as a bad argument, but before any frame
    // has run; the message tells the two apart.
    if (!LoadScenarioScript(WriteScript(body), lines, text)) {
      *out = text.str();
      return 2;
    }
    int code = RunScenarioScript(engine(), lines, text, 1.0f / 60);
    *out = text.str();
    return code;
  }
};

TEST_F(ScenarioScriptTest, TokensKeepQuotedSpacesAndDropComments) {
  std::vector<ScriptToken> t;
  ASSERT_TRUE(TokenizeScriptLine(R"(expect text "Canvas/My Label" "1:15"  # comment)", t, nullptr));
  // The tokens are expect, text, the path and the time. The path's space does not split it, and
  // the comment adds no token.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[2].text, "Canvas/My Label");
  EXPECT_TRUE(t[3].quoted);
  std::string error;
  // The quote is never closed, so the line is refused instead of being taken up to its end.
  EXPECT_FALSE(TokenizeScriptLine(R"(click "Canvas/Play)", t, &error));
}

TEST_F(ScenarioScriptTest, ValuesKeepTheirKinds) {
  struct Case {
    ScriptToken token;
    Value::Kind kind;
  };
  // Quotes decide first: a bare 4 is an integer but a quoted 4 is text. A decimal point makes a
  // float even for a whole number, and a bare word that is nothing else is text.
  const Case cases[] = {{{"4", false}, Value::Kind::Int},    {{"1.0", false}, Value::Kind::Float},
                        {{"4", true}, Value::Kind::String},  {{"true", false}, Value::Kind::Bool},
                        {{"Coins", false}, Value::Kind::String}, {{"[1, 2]", false}, Value::Kind::Array},
                        {{"-3", false}, Value::Kind::Int}};
  for (const Case& c : cases) EXPECT_EQ(ParseScriptValue(c.token).kind(), c.kind) << c.token.text;
  // Numbers match within a small tolerance: a difference of 0.00001 is accepted and one of 0.001
  // is not.
  EXPECT_TRUE(ScriptValuesMatch(Value(1.00001), Value(1.0)));
  EXPECT_FALSE(ScriptValuesMatch(Value(1.001), Value(1.0)));
  EXPECT_FALSE(ScriptValuesMatch(Value(2), Value(3)));
}

TEST_F(ScenarioScriptTest, UnknownCommandsAreReportedWithTheirLineBeforeAnythingRuns) {
  StartEngine();
  ASSERT_TRUE(engine().Start("Play"));
  std::string out;
  EXPECT_EQ(Run("wait 1\nfrobnicate 3\nexpect scene Play\n", &out), 2);
  EXPECT_NE(out.find(":2: unknown command 'frobnicate'"), std::string::npos) << out;
  EXPECT_EQ(world().time.frameCount, 0u) << "a script with an unknown command does not run";
}

TEST_F(ScenarioScriptTest, BadArgumentsStopTheScriptAtTheirLine) {
  StartEngine();
  ASSERT_TRUE(engine().Start("Play"));
  std::string out;
  EXPECT_EQ(Run("wait 0.1\nwait soon\n", &out), 2);
  EXPECT_NE(out.find("line 2: wait"), std::string::npos) << out;
}

TEST_F(ScenarioScriptTest, ExpectationsCountAndFailuresNameExpectedAndFound) {
  StartEngine();
  ASSERT_TRUE(engine().Start("Play"));
  std::string out;
  int code = Run(
      "set pref TotalCoins 1000\n"
      "expect pref TotalCoins 1000\n"
      "expect pref TotalCoins 1000.0\n"
      "expect text \"Canvas/Label\" \"1:15\"\n"
      "expect text \"Canvas/Label\" \"1:14\"\n"
      "expect field @Wanderer Wanderer.hits 0\n"
      "expect scene Play\n",
      &out);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("line 3: expected TotalCoins = 1000 (float), found 1000 stored as integer"), std::string::npos) << out;
  EXPECT_NE(out.find("line 5: expected text \"1:14\", found \"1:15\""), std::string::npos) << out;
  EXPECT_NE(out.find("scenario: 4 passed, 2 failed"), std::string::npos) << out;
}

TEST_F(ScenarioScriptTest, SameSeedAndScriptGiveTheSameFinalState) {
  auto runOnce = [&](std::uint32_t seed) {
    EngineOptions o;
    o.assetDir = assetDir_;
    // A store in memory keeps one run from finding what another saved.
    o.inMemoryStore = true;
    o.seed = seed;
    engine_.reset();  // engines end in reverse order of their start
    // Assigning directly would build the new engine while the old one still lived, which is why
    // the old one is reset first.
    engine_ = std::make_unique<Engine>(o);
    EXPECT_TRUE(engine_->Start("Play"));
    std::string out;
    // Setting hits to 5 between the waits discards the first two seconds' sum, so the write has to
    // land at the same frame in both runs for the results to agree.
    Run("wait 2\nset field @Wanderer Wanderer.hits 5\nwait 1\n", &out);
    auto* w = world().FindObjectOfType<Wanderer>();
    // The values are copied here because the Wanderer goes away with the engine on the next line.
    auto result = std::make_pair(w->drift, w->hits);
    engine_.reset();
    return result;
  };
  auto a = runOnce(7), b = runOnce(7), c = runOnce(8);
  EXPECT_EQ(a, b);
  // A different seed must give a different result; otherwise the equality above would also hold if
  // the seed were ignored.
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace aq::test
