// Lifecycle rules the game relies on: Awake sees the whole scene, objects destroyed in
// Awake never start, delayed calls and activation, finders and destroy timing, update order.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/scene_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Global, so SetUp clears it; the Probe hooks and named methods append to it.
std::vector<std::string> g_log;

// A behaviour whose hooks do what its fields say, and log what they saw.
class Probe : public Behaviour {
  AQ_COMPONENT(Probe)
  std::string findInAwake;         // name looked up in Awake
  bool destroySelfInAwake = false;
  bool destroyComponentInAwake = false;
  bool deactivateInOnEnable = false;
  bool spawnInOnDestroy = false;
  int chain = 0;

  void Awake() override {
    // An empty name means no lookup, so probes that do not set the field log nothing here.
    if (!findInAwake.empty())
      g_log.push_back(gameObject()->name + (World::Current().Find(findInAwake) ? " found " : " missed ") + findInAwake);
    // Destroy merely marks the object, which stays in memory until the end of the frame; the world
    // must still hold back its Start and Update.
    if (destroySelfInAwake) Destroy(gameObject());
    if (destroyComponentInAwake) Destroy(this);
  }
  void OnEnable() override {
    // Runs in the middle of the activation that called it, which must then not carry on into the
    // children.
    if (deactivateInOnEnable) gameObject()->SetActive(false);
  }
  void Start() override { g_log.push_back(gameObject()->name + ".Start"); }
  void Update() override { g_log.push_back(gameObject()->name + ".Update"); }
  void OnDestroy() override {
    // Creates an object while its own scene is being unloaded, so the world has to decide which
    // scene the newcomer joins.
    if (spawnInOnDestroy) World::Current().CreateGameObject("Orphan");
  }
  void Ping() { g_log.push_back(gameObject()->name + ".Ping"); }
  // Schedules itself again with no delay: each frame must run it once.
  void Chain() {
    ++chain;
    // The cap keeps a failure finite: if a call with no delay ran again in the same frame, chain
    // would reach 50 at once and the test would fail on the number instead of hanging.
    if (chain < 50) Invoke("Chain", 0);
  }
};
AQ_DEFINE_TYPE(Probe, Behaviour)
void Probe::Reflect(TypeBuilder<Probe>& t) {
  // These strings are the keys used in the scene texts below and the names given to Invoke; a
  // rename must change them together.
  t.Field("findInAwake", &Probe::findInAwake)
      .Field("destroySelfInAwake", &Probe::destroySelfInAwake)
      .Field("destroyComponentInAwake", &Probe::destroyComponentInAwake)
      .Field("deactivateInOnEnable", &Probe::deactivateInOnEnable)
      .Field("spawnInOnDestroy", &Probe::spawnInOnDestroy)
      .Method("Ping", &Probe::Ping)
      .Method("Chain", &Probe::Chain);
}

class LifecycleSemantics : public EngineFixture {
 protected:
  // The engine is not started here, because several tests write their scenes first; each test
  // calls StartEngine itself.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Probe>();
    g_log.clear();
  }
  static bool Logged(const std::string& e) { return std::find(g_log.begin(), g_log.end(), e) != g_log.end(); }
  static long Index(const std::string& e) {
    auto it = std::find(g_log.begin(), g_log.end(), e);
    return it == g_log.end() ? -1 : it - g_log.begin();
  }
  Probe* MakeProbe(const std::string& name) {
    return world().CreateGameObject(name)->AddComponent<Probe>();
  }
};

TEST_F(LifecycleSemantics, AwakeFindsEveryRootOfTheSceneWhateverTheirOrder) {
  WriteScene("S", R"([
    {"name": "First", "components": [{"type": "Probe", "findInAwake": "Last"}]},
    {"name": "Middle", "children": [{"name": "Inner"}]},
    {"name": "Last", "components": [{"type": "Probe", "findInAwake": "Inner"}]}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("S"));
  // "Last" comes after "First" in the data and "Inner" is a nested child, so both lookups succeed
  // only if the whole scene is built before the first Awake.
  EXPECT_TRUE(Logged("First found Last"));
  EXPECT_TRUE(Logged("Last found Inner"));
}

TEST_F(LifecycleSemantics, DestroyedInAwakeNeverStartsAndIsNotFound) {
  WriteScene("S", R"([
    {"name": "Copy", "tag": "Service", "components": [{"type": "Probe", "destroySelfInAwake": true}]},
    {"name": "Lone", "components": [{"type": "Probe", "destroyComponentInAwake": true}]}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("S"));
  // No frame has run since the load, so the destroyed objects still exist; the finders have to
  // skip them on their pending state.
  EXPECT_EQ(world().Find("Copy"), nullptr);
  EXPECT_EQ(world().FindWithTag("Service"), nullptr);
  EXPECT_TRUE(world().FindGameObjectsWithTag("Service").empty());
  EXPECT_EQ(world().FindObjectOfType<Probe>(true), nullptr) << "neither the dying object nor the dying component";
  EXPECT_NE(world().Find("Lone"), nullptr) << "only the component went";
  // Gives Start and Update the chance to run wrongly, and lets the pending component destroy
  // complete.
  Frames(3);
  EXPECT_FALSE(Logged("Copy.Start"));
  EXPECT_FALSE(Logged("Copy.Update"));
  EXPECT_FALSE(Logged("Lone.Start"));
  EXPECT_EQ(world().Find("Lone")->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleSemantics, ZeroDelayCallFromADelayedCallRunsNextFrame) {
  StartEngine();
  Probe* p = MakeProbe("p");
  p->Invoke("Chain", 0);
  // Chain schedules itself while the delayed calls are being run, and that new call must wait for
  // the next frame: one now, and four more frames make five.
  engine().Frame(1.0f / 60);
  EXPECT_EQ(p->chain, 1);
  Frames(4);
  EXPECT_EQ(p->chain, 5);
  // Repeating with no rate also runs once a frame.
  p->chain = 0;
  // Without a name this drops the pending Chain call too, which would otherwise go on beside the
  // repeating one.
  p->CancelInvoke();
  p->InvokeRepeating("Ping", 0, 0);
  g_log.clear();
  Frames(3);
  // A rate of zero must neither loop inside one frame nor stop after the first call: three frames,
  // three calls.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.Ping"), 3);
}

TEST_F(LifecycleSemantics, DelayedCallsPauseWhileInactiveAndResumeTheirSchedule) {
  StartEngine();
  Probe* p = MakeProbe("p");
  engine().Frame(0);
  // Of the 0.5 s delay, 0.2 s pass before deactivation and the inactive second does not count.
  // After activation 0.25 s leave 0.05 s to go, and the last 0.1 s takes it past due.
  p->Invoke("Ping", 0.5f);
  RunSeconds(0.2f);
  p->gameObject()->SetActive(false);
  RunSeconds(1.0f);
  EXPECT_FALSE(Logged("p.Ping")) << "no call while inactive";
  EXPECT_TRUE(p->IsInvoking("Ping")) << "the call waits";
  p->gameObject()->SetActive(true);
  RunSeconds(0.25f);
  EXPECT_FALSE(Logged("p.Ping")) << "0.3 s of its delay were left";
  RunSeconds(0.1f);
  EXPECT_TRUE(Logged("p.Ping"));

  // A call scheduled on an inactive object waits for its activation too.
  g_log.clear();
  p->gameObject()->SetActive(false);
  p->Invoke("Ping", 0.1f);
  // Five times the delay, so a clock that ran while the object is inactive would have made the
  // call.
  RunSeconds(0.5f);
  EXPECT_FALSE(Logged("p.Ping"));
  p->gameObject()->SetActive(true);
  RunSeconds(0.2f);
  EXPECT_TRUE(Logged("p.Ping"));
}

TEST_F(LifecycleSemantics, OnEnableThatDeactivatesItsObjectLeavesTheSubtreeInactive) {
  StartEngine();
  GameObject* parent = world().CreateGameObject("Parent");
  // Deactivated before the component is added, so OnEnable first runs in the SetActive(true)
  // below, when its flag is already set.
  parent->SetActive(false);
  parent->AddComponent<Probe>()->deactivateInOnEnable = true;
  GameObject* child = world().CreateGameObject("Child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>();
  parent->SetActive(true);
  EXPECT_FALSE(parent->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());
  // A child wrongly left active would start and update within these frames.
  Frames(2);
  EXPECT_FALSE(Logged("Child.Update"));
  EXPECT_FALSE(Logged("Child.Start"));
}

TEST_F(LifecycleSemantics, FindersAgreeOnPendingDestroys) {
  StartEngine();
  struct Case {
    float delay;
    bool foundBefore;  // right after Destroy
  };
  // With no delay the target vanishes from the finders at once, though it lives until the frame
  // ends. With 0.5 s it stays visible until its time comes.
  for (const Case c : {Case{0.0f, false}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.delay);
    GameObject* go = world().CreateGameObject("Target");
    go->SetTag("Enemy");
    Probe* p = go->AddComponent<Probe>();
    Destroy(go, c.delay);
    EXPECT_EQ(world().Find("Target") != nullptr, c.foundBefore);
    EXPECT_EQ(world().FindWithTag("Enemy") != nullptr, c.foundBefore);
    EXPECT_EQ(world().FindGameObjectsWithTag("Enemy").size(), c.foundBefore ? 1u : 0u);
    EXPECT_EQ(world().FindObjectOfType<Probe>() != nullptr, c.foundBefore);
    EXPECT_EQ(world().FindByPath("Target", true) != nullptr, c.foundBefore);
    // Taken while the object still exists in both cases; after the frame p may dangle, so the
    // checks use the handle.
    Ref<Probe> ref(p);
    engine().Frame(0.1f);
    EXPECT_EQ(static_cast<bool>(ref), c.foundBefore) << "a delayed destroy waits for its time";
    // Brings the total to 0.6 s, past the longer delay, so no Target is left over for the next
    // case.
    RunSeconds(0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().FindWithTag("Enemy"), nullptr);
  }
}

TEST_F(LifecycleSemantics, DestroyingAComponentHonoursItsDelay) {
  StartEngine();
  Probe* p = MakeProbe("p");
  Ref<Probe> ref(p);
  // Destroys the component alone. At 0.4 s it must still be there and be found, and at 0.6 s it is
  // gone.
  Destroy(p, 0.5f);
  RunSeconds(0.4f);
  EXPECT_TRUE(ref);
  EXPECT_EQ(world().FindObjectOfType<Probe>(), p);
  RunSeconds(0.2f);
  EXPECT_FALSE(ref);
  EXPECT_NE(world().Find("p"), nullptr) << "the object stays";
}

TEST_F(LifecycleSemantics, UpdateOrderFollowsSceneDataAlsoForObjectsActivatedLater) {
  WriteScene("S", R"([
    {"name": "A", "active": false, "components": [{"type": "Probe"}]},
    {"name": "B", "components": [{"type": "Probe"}]},
    {"name": "C", "active": false, "children": [{"name": "D", "components": [{"type": "Probe"}]}]}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("S"));
  Frames(1);
  // C is activated before A, against the order in the data. Were updates ordered by activation,
  // the result would be B, D, A.
  world().FindByPath("C", true)->SetActive(true);
  world().FindByPath("A", true)->SetActive(true);
  // Lets the newly activated probes log their Start, so that the frame measured next holds updates
  // alone.
  Frames(1);
  g_log.clear();
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "B.Update", "D.Update"}));
}

TEST_F(LifecycleSemantics, ObjectsMadeWhileASceneUnloadsBelongToTheIncomingScene) {
  WriteScene("One", R"([{"name": "Leaver", "components": [{"type": "Probe", "spawnInOnDestroy": true}]}])");
  WriteScene("Two", R"([{"name": "Two"}])");
  WriteScene("Three", R"([{"name": "Three"}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("One"));
  // Loading Two unloads One, and Leaver's OnDestroy creates Orphan in the middle of that change.
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Two"));
  GameObject* orphan = world().Find("Orphan");
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->sceneId(), world().activeSceneId);
  Ref<GameObject> ref(orphan);
  // Loading Three unloads Two, and the orphan must go with it rather than stay on with no scene to
  // end it.
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Three"));
  EXPECT_FALSE(ref) << "it goes with the scene it joined";
}

TEST_F(LifecycleSemantics, AnImmediateLoadCancelsAPendingBackgroundLoad) {
  WriteScene("Start", R"([{"name": "x"}])");
  WriteScene("Slow", R"([{"name": "y"}])");
  WriteScene("Now", R"([{"name": "z"}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Start"));
  // Runs both ways of overtaking the load: LoadSceneNow at once, and LoadScene at the end of a
  // frame.
  for (bool endOfFrame : {false, true}) {
    SCOPED_TRACE(endOfFrame);
    auto op = engine().scenes().LoadSceneAsync("Slow");
    Frames(2);
    if (endOfFrame) {
      engine().scenes().LoadScene("Now");
    } else {
      ASSERT_TRUE(engine().scenes().LoadSceneNow("Now"));
    }
    // Ample time for the background load to finish and switch to "Slow" if it had not been
    // cancelled.
    Frames(30);
    EXPECT_EQ(world().activeSceneName, "Now");
    // A cancelled load reports failed and leaves isDone false, so code that waits on isDone alone
    // would not wake.
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(op->isDone);
  }
}

TEST_F(LifecycleSemantics, ASceneThatCannotBeBuiltLeavesTheRunningSceneAsItWas) {
  WriteScene("Good", R"([{"name": "Keeper", "components": [{"type": "Probe"}]}])");
  // The first object is valid and the second has a number where a string belongs, so the failure
  // comes after part of the scene has been read.
  WriteScene("BadType", R"([{"name": "x"}, {"name": "y", "components": [{"type": "Probe",
                             "findInAwake": 5}]}])");
  WriteScene("BadTemplate", R"([{"template": "Nowhere"}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Good"));
  // A handle rather than a name, so a Keeper destroyed and built again under the same name would
  // be noticed.
  Ref<GameObject> keeper(world().Find("Keeper"));
  struct Case {
    const char* scene;
    const char* where;  // what the error line must name
  };
  for (const Case c : {Case{"BadType", "objects[1].components[0].findInAwake"}, Case{"BadTemplate", "template"}}) {
    SCOPED_TRACE(c.scene);
    for (bool endOfFrame : {false, true}) {
      // The count of errors below must cover this attempt alone.
      LogSink::Clear();
      if (endOfFrame) {
        // This way the failure comes at the end of the frame, so it shows in the log and
        // LastLoadError and not in a result here.
        engine().scenes().LoadScene(c.scene);
        Frames(1);
      } else {
        EXPECT_FALSE(engine().scenes().LoadSceneNow(c.scene));
      }
      EXPECT_EQ(world().activeSceneName, "Good");
      EXPECT_TRUE(keeper) << "the running scene was not touched";
      int errors = 0;
      for (const LogLine& l : LogSink::Lines())
        if (l.isError) {
          ++errors;
          EXPECT_NE(l.text.find(std::string("scenes/") + c.scene + ".json"), std::string::npos) << l.text;
          EXPECT_NE(l.text.find(c.where), std::string::npos) << l.text;
        }
      // One failed load gives exactly one error line, which carries both the file and the place in
      // it.
      EXPECT_EQ(errors, 1);
      EXPECT_FALSE(engine().scenes().LastLoadError().empty());
    }
  }
  Frames(1);
  EXPECT_TRUE(Logged("Keeper.Update"));
}

// The render step sees the frame as its updates left it: after LateUpdate, before the
// frame's destruction and scene change.
TEST_F(LifecycleSemantics, RenderStepComesBeforeEndOfFrameDestructionAndSceneChange) {
  WriteScene("A", R"([{"name": "a"}])");
  WriteScene("B", R"([{"name": "b"}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("A"));
  // Copies what it sees during Render into plain members, because the handle and the scene name
  // have changed by the time the frame returns.
  struct Witness : System {
    Ref<GameObject> doomed;
    bool sawDoomed = false;
    std::string sawScene;
    void Render() override {
      sawDoomed = static_cast<bool>(doomed);
      sawScene = World::Current().activeSceneName;
    }
  };
  Witness& w = engine().AddOwnedSystem<Witness>();
  w.doomed = world().Find("a");
  // The destroy and the scene change are both requested before the frame. Render must still see
  // the object alive and scene "A"; after the frame the active scene is "B".
  Destroy(w.doomed.Get());
  engine().scenes().LoadScene("B");
  engine().Frame(1.0f / 60);
  EXPECT_TRUE(w.sawDoomed);
  EXPECT_EQ(w.sawScene, "A");
  EXPECT_EQ(world().activeSceneName, "B");
}

}  // namespace
}  // namespace aq::test
