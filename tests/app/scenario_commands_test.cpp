// The scenario commands that later scripts rely on: child paths, members inside records,
// references by path, calls with several arguments, remembered values, the enabled flag,
// log and destruction checks, distances, player input, and malformed lines.

#include <fstream>

#include "app/headless_runner.h"
#include "app/scenario_script.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/active_store.h"
#include "support/engine_fixture.h"
#include "support/script_runner.h"

namespace aq::test {
namespace {

// Runs script text against a live engine in the "Probe" scene and checks the exit code, the
// printed lines and the state left behind. Scripts reach ProbeTarget and ProbeRadar through
// reflected names, while ProbeRadar's Update tallies what Input reports in each frame. Run keeps
// the output of its latest call in out_. Code 0 means every expectation held, 1 that one failed,
// and 2 that a line could not be carried out. The last test goes through RunHeadless instead,
// because start directives are judged before a game starts.
class ProbeTarget : public Behaviour {
  AQ_COMPONENT(ProbeTarget)
  void Die() { Destroy(gameObject()); }
  // It has to be LogError, since "expect error" turns down text that is found only in ordinary
  // lines.
  void Shout() { LogError("boom: target shouts"); }
};
AQ_DEFINE_TYPE(ProbeTarget, Behaviour)
void ProbeTarget::Reflect(TypeBuilder<ProbeTarget>& t) {
  t.Method("Die", &ProbeTarget::Die).Method("Shout", &ProbeTarget::Shout);
}

struct ProbeMarker {
  AQ_TYPE(ProbeMarker)
  float m_Scale = 1;
  // Left unset in the scene's second marker, so an element without a target is covered too.
  Ref<GameObject> m_Target;
};
// A plain record with no base type. SetUp registers only the two components; this type is reached
// through the m_Markers field.
AQ_DEFINE_TYPE(ProbeMarker, void)
void ProbeMarker::Reflect(TypeBuilder<ProbeMarker>& t) {
  t.Field("m_Scale", &ProbeMarker::m_Scale).Field("m_Target", &ProbeMarker::m_Target);
}

// Records what the frame's input reads and what its operations were given.
class ProbeRadar : public Behaviour {
  AQ_COMPONENT(ProbeRadar)
  std::vector<ProbeMarker> m_Markers;
  Ref<GameObject> spinButton;
  Ref<ProbeTarget> target;
  float minDistance = 0;
  float maxDistance = 0;
  // Reflected, so a script can remember it and compare later; it stands still while the component
  // is disabled.
  int updates = 0;
  int escapes = 0;
  int wHeldFrames = 0;
  int fireFrames = 0;
  float maxHorizontal = 0;
  float wheel = 0;
  Vector2 mouse{0};
  void Update() override {
    ++updates;
    // GetKeyDown counts presses and GetKey counts frames held, so one tap gives 1 here while a
    // long hold raises wHeldFrames in each frame.
    escapes += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
    wHeldFrames += Input::GetKey(KeyCode::W) ? 1 : 0;
    fireFrames += Input::GetButton("Fire1") ? 1 : 0;
    // The largest value is kept because the axis is back at 0 by the time the test looks.
    maxHorizontal = std::max(maxHorizontal, Input::GetAxis("Horizontal"));
    // Deltas are summed over all frames, so a scroll applied twice would show as -6 instead of -3.
    wheel += Input::mouseScrollDelta();
    mouse = Input::mousePosition();
  }
  void SetDistances(float a_min, float a_max) {
    minDistance = a_min;
    maxDistance = a_max;
  }
  void Report(std::string a_what, int a_times) const { Log("report " + a_what + " x" + std::to_string(a_times)); }
  void Aim(Ref<ProbeTarget> a_target, int a_times) {
    target = a_target;
    // The test passes 0 here, so the call leaves the frame count as it was.
    updates += a_times;
  }
};
AQ_DEFINE_TYPE(ProbeRadar, Behaviour)
void ProbeRadar::Reflect(TypeBuilder<ProbeRadar>& t) {
  // The input tallies are left out on purpose of this list's use: scripts need only these members,
  // and the tests read the rest directly in C++.
  t.Field("m_Markers", &ProbeRadar::m_Markers)
      .Field("spinButton", &ProbeRadar::spinButton)
      .Field("target", &ProbeRadar::target)
      .Field("minDistance", &ProbeRadar::minDistance)
      .Field("maxDistance", &ProbeRadar::maxDistance)
      .Field("updates", &ProbeRadar::updates)
      .Method("SetDistances", &ProbeRadar::SetDistances)
      .Method("Aim", &ProbeRadar::Aim)
      .Method("Report", &ProbeRadar::Report);
}

class ScenarioCommandsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<ProbeTarget>();
    RegisterType<ProbeRadar>();
    // Needed before any script is loaded, because a script with a command that is not registered
    // is refused as a whole.
    RegisterCoreScenarioCommands();
    // Two objects carry ProbeTarget, so "@ProbeTarget" has a choice; the tests rely on it meaning
    // "Target", which is listed first. "My Panel" has a space to exercise quoted paths.
    WriteScene("Probe", R"([
      {"name": "Radar", "components": [{"type": "ProbeRadar", "spinButton": {"ref": "Canvas/Spin"},
        "m_Markers": [{"m_Scale": 1, "m_Target": {"ref": "Target"}}, {"m_Scale": 2}]}]},
      {"name": "Target", "components": [{"type": "ProbeTarget"}]},
      {"name": "Other", "components": [{"type": "ProbeTarget"}]},
      {"name": "Canvas", "children": [
        {"name": "Spin", "children": [{"name": "Overlay"}]},
        {"name": "My Panel", "children": [{"name": "First"}, {"name": "Second"}]}]}])");
    StartEngine();
    EXPECT_TRUE(engine().Start("Probe"));
  }
  // Runs script text: the exit code (-1 when it does not load); out_ keeps the output.
  int Run(const std::string& text) { return RunScriptText(engine(), assetDir_, text, &out_); }

  ProbeRadar& Radar() { return *world().FindObjectOfType<ProbeRadar>(); }
  std::string out_;
};

TEST_F(ScenarioCommandsTest, ChildStepsFollowAnyPathAndMembersReachIntoRecordLists) {
  // A path may start from a reference field and go on to a child, as in the first line. Indexes
  // count from 0, so "/[1]" after the quoted path is "Second", which the third line confirms by
  // name while "/[0]" stays active.
  EXPECT_EQ(Run("expect active @ProbeRadar.spinButton/Overlay\n"
                "set active \"Canvas/My Panel\"/[1] false\n"
                "expect inactive \"Canvas/My Panel/Second\"\n"
                "expect active \"Canvas/My Panel\"/[0]\n"
                "expect active @ProbeRadar.m_Markers[0].m_Target\n"
                "expect field @ProbeRadar ProbeRadar.m_Markers[1].m_Scale 2\n"
                "set field @ProbeRadar ProbeRadar.m_Markers[1].m_Scale 3.5\n"
                "expect field Radar ProbeRadar.m_Markers[0].m_Target Target\n"),
            0)
      << out_;
  ASSERT_EQ(Radar().m_Markers.size(), 2u);
  EXPECT_FLOAT_EQ(Radar().m_Markers[1].m_Scale, 3.5f);
  // Writing one member of element 1 must change that element in place; a list rebuilt from the
  // written value alone would lose this target.
  EXPECT_EQ(Radar().m_Markers[0].m_Target.Get(), world().Find("Target")) << "the other element is kept";

  // Index 5 in a list of two and child 2 of two are well formed but absent, so they count as
  // failed expectations, code 1, not as malformed lines.
  EXPECT_EQ(Run("expect field @ProbeRadar ProbeRadar.m_Markers[5].m_Scale 1\n"
                "expect active \"Canvas/My Panel\"/[2]\n"),
            1)
      << "an element or child that is not there fails the expectation";
  EXPECT_NE(out_.find("has 2 children, no [2]"), std::string::npos) << out_;
}

TEST_F(ScenarioCommandsTest, ReferencesAreGivenByPathOrTypeAndCallsTakeSeveralArguments) {
  // The first line is valid and takes effect; code 2 comes from the second, whose path cannot be
  // resolved at all.
  EXPECT_EQ(Run("set field @ProbeRadar ProbeRadar.target Other\n"
                "expect field @ProbeRadar ProbeRadar.target @ProbeTarget.gameObject\n"),
            2)
      << "a member path after a type names a field, and gameObject is none";
  // Each argument is converted to its parameter's type: 2 and 40 become floats, "@ProbeTarget"
  // becomes a reference, and the quoted words stay one string. Aim moves the target from "Other"
  // back to "Target", so the later check cannot pass on the old value.
  EXPECT_EQ(Run("set field @ProbeRadar ProbeRadar.target Other\n"
                "expect field @ProbeRadar ProbeRadar.target Other\n"
                "call @ProbeRadar ProbeRadar.SetDistances 2 40\n"
                "call Radar ProbeRadar.Aim @ProbeTarget 0\n"
                "expect field Radar ProbeRadar.target Target\n"
                "expect field Radar ProbeRadar.maxDistance 40\n"
                "call Radar ProbeRadar.Report \"two words\" 3\n"
                "expect log \"report two words x3\"\n"),
            0)
      << out_;
  EXPECT_FLOAT_EQ(Radar().minDistance, 2.0f);
  EXPECT_EQ(Radar().target.Get(), world().Find("Target")->GetComponent<ProbeTarget>());
}

TEST_F(ScenarioCommandsTest, RememberedValuesTheEnabledFlagLogAndDestructionChecks) {
  // With the component disabled, updates stays equal to the remembered value for half a second,
  // then moves on once it is enabled. Shout has to come before Die, as a destroyed target cannot
  // be called, and the short wait lets frames run before the destruction is checked. "Other" is
  // only made inactive, which the next script tells apart from destroyed.
  EXPECT_EQ(Run("set field Radar ProbeRadar.enabled false\n"
                "expect field Radar ProbeRadar.enabled false\n"
                "remember before Radar ProbeRadar.updates\n"
                "wait 0.5\n"
                "expect field Radar ProbeRadar.updates =before\n"
                "set field Radar ProbeRadar.enabled true\n"
                "wait 0.5\n"
                "expect field Radar ProbeRadar.updates !=before\n"
                "call Target ProbeTarget.Shout\n"
                "expect error \"target shouts\"\n"
                "expect log-count \"target shouts\" 1\n"
                "call Target ProbeTarget.Die\n"
                "wait 0.1\n"
                "expect destroyed Target\n"
                "set active Other false\n"),
            0)
      << out_;
  Log("just a plain line");
  EXPECT_EQ(Run("expect error \"plain line\"\nexpect destroyed Other\nexpect field Radar ProbeRadar.updates =before\n"), 2);
  EXPECT_NE(out_.find("line 1: expected an error line containing \"plain line\", found only ordinary lines"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("line 2: expected 'Other' destroyed, found it is live (inactive)"), std::string::npos) << out_;
  EXPECT_NE(out_.find("line 3: expect field: nothing remembered as 'before'"), std::string::npos)
      << "remembered values belong to one run: " << out_;
}

TEST_F(ScenarioCommandsTest, DistanceChecksCompareWorldPositions) {
  // The scene gives "Target" no position of its own, so the gap is the root of 9 + 16, exactly 5.
  // The limit is inclusive: 5 passes and 4.9 fails.
  world().Find("Other")->transform()->SetPosition({3, 0, 4});
  EXPECT_EQ(Run("expect distance Target Other 5\nexpect distance Other Other 0\n"), 0) << out_;
  // An object that does not exist fails the expectation instead of stopping the script.
  EXPECT_EQ(Run("expect distance Target Other 4.9\nexpect distance Target Nowhere 1\n"), 1);
  EXPECT_NE(out_.find("line 1: expected 'Target' and 'Other' at most 4.9 apart, found 5.000 apart"), std::string::npos)
      << out_;
  EXPECT_NE(out_.find("line 2: expected 'Target' and 'Nowhere' at most 1 apart"), std::string::npos) << out_;
}

TEST_F(ScenarioCommandsTest, InputCommandsDriveKeysMouseButtonsAndAxes) {
  EXPECT_EQ(Run("key Escape\n"
                "key-hold W 0.5\n"
                "scroll -3\n"
                "button-hold Fire1 0.5\n"
                "axis Horizontal 1 0.25\n"
                "pointer-move 640 360\n"
                "mouse-move 10 -20\n"),
            0)
      << out_;
  const ProbeRadar& r = Radar();
  EXPECT_EQ(r.escapes, 1);
  // Half a second at 60 steps per second is 30 frames, with none lost or added at either end of
  // the hold.
  EXPECT_EQ(r.wHeldFrames, 30);
  EXPECT_FLOAT_EQ(r.wheel, -3.0f);
  EXPECT_EQ(r.fireFrames, 30);
  EXPECT_FLOAT_EQ(r.maxHorizontal, 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "the axis is let go after its seconds";
  // pointer-move sets the position and mouse-move adds to it: 640 + 10 and 360 - 20.
  EXPECT_EQ(r.mouse, Vector2(650, 340)) << "the middle of the reference resolution, then moved";
}

TEST_F(ScenarioCommandsTest, MalformedLinesStopAtTheirLineNumberWithoutHarm) {
  // The lines cover arguments that are missing or of the wrong kind, broken indexes, unknown
  // names, and values past a range. For example, 99999999999 exceeds the 32-bit maximum of
  // 2147483647, and 1e300 fits a double but not a float, whose largest value is about 3.4e38.
  const char* lines[] = {
      "call @ProbeRadar ProbeRadar.SetDistances 2",
      "call @ProbeRadar ProbeRadar.SetDistances 2 x",
      "expect active \"Canvas/My Panel\"/[99999999999999999999999]",
      "expect active [0]",
      "expect field @ProbeRadar ProbeRadar.m_Markers[0 1",
      "expect field @ProbeRadar ProbeRadar.m_Markers[-1].m_Scale 1",
      "set active Other maybe",
      "axis Horizontal nan 1",
      "axis NoSuchAxis 1 1",
      "button-hold NoSuchButton 1",
      "key NoSuchKey",
      "scroll 1e400",
      "expect log-count boom -1",
      "remember =x Radar ProbeRadar.updates",
      "expect sound-count Blast many",
      "set pref TotalCoins 99999999999",
      "set pref Volume 1e300",
      "set field Radar ProbeRadar.minDistance 1e300",
      "expect distance Target Other",
      "expect distance Target Other -1",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_GT(Run(std::string("wait 0\n") + line + "\n"), 0) << out_;
    EXPECT_NE(out_.find("line 2: "), std::string::npos) << out_;
  }
  EXPECT_FALSE(ActiveStore().HasKey("TotalCoins")) << "a refused value is not stored, not even wrapped";
  EXPECT_FALSE(ActiveStore().HasKey("Volume"));
}

TEST_F(ScenarioCommandsTest, BadStartDirectivesAreRefusedBeforeTheGameStarts) {
  // The first seed is larger than any 64-bit number and the second is negative. The clocks have a
  // day that February lacks, a space where the T belongs, and no time at all.
  for (const char* directive : {"#! seed 99999999999999999999", "#! seed -1", "#! clock 2026-02-30T09:00:00",
                                "#! clock 2026-01-05 09:00:00", "#! clock"}) {
    SCOPED_TRACE(directive);
    const auto path = assetDir_ / "directive.aqs";
    std::ofstream(path) << directive << "\nwait 0\n";
    AppOptions o;
    o.script = path.string();
    o.dataDir = (assetDir_ / "data").string();
    o.freshData = true;
    // The refusal is printed to standard output, so that is the stream to capture; it must be
    // released before the text can be searched.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless(o), 2);
    const std::string printed = testing::internal::GetCapturedStdout();
    // A bad seed says what a seed must be; anything else is an unknown directive.
    const bool seed = std::string(directive).find("seed") != std::string::npos;
    EXPECT_NE(printed.find(seed ? "directive.aqs:1: the seed must be a whole number" : "directive.aqs:1: unknown directive"),
              std::string::npos)
        << printed;
  }
}

}  // namespace
}  // namespace aq::test
