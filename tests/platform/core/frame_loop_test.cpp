// The frame loop: hook order, time scale, routines, delayed calls, destruction.
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Shared by the component classes below. It outlives the engine, so SetUp empties it, and tests
// clear it again to look at one stretch of frames.
std::vector<std::string> g_events;

class Recorder : public Behaviour {
  AQ_COMPONENT(Recorder)
  std::string label;
  int counter = 0;
  // Awake and OnEnable run inside AddComponent on an active object, before a caller can set label,
  // so the object's name stands in until then.
  std::string Name() const { return label.empty() ? gameObject()->name : label; }
  void Awake() override { g_events.push_back(Name() + ".Awake"); }
  void OnEnable() override { g_events.push_back(Name() + ".OnEnable"); }
  void Start() override { g_events.push_back(Name() + ".Start"); }
  void FixedUpdate() override { g_events.push_back(Name() + ".FixedUpdate"); }
  void Update() override { g_events.push_back(Name() + ".Update"); }
  void LateUpdate() override { g_events.push_back(Name() + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(Name() + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(Name() + ".OnDestroy"); }
  // The counter survives g_events.clear(), so it gives totals over a whole test where Count gives
  // those since the last clear.
  void Ping() {
    ++counter;
    g_events.push_back(Name() + ".Ping");
  }
  // The begin line is logged as soon as the routine is started, because a routine runs to its
  // first wait at once. The end line needs the full wait in scaled time.
  Routine Tick(float wait) {
    g_events.push_back(Name() + ".routine-begin");
    co_await WaitForSeconds(wait);
    g_events.push_back(Name() + ".routine-end");
  }
};
AQ_DEFINE_TYPE(Recorder, Behaviour)
void Recorder::Reflect(TypeBuilder<Recorder>& t) {
  // Invoke, SendMessage and CallMethod take "Ping" as a string and find it through this table.
  // Listing counter as a field is what lets the Instantiate test expect its value in a copy.
  t.Field("label", &Recorder::label).Field("counter", &Recorder::counter).Method("Ping", &Recorder::Ping);
}

// As it is destroyed, notes which children its parent still lists, then may take a named
// sibling (and one more new child) into the parent's list changes.
class SiblingWatcher : public Behaviour {
  AQ_COMPONENT(SiblingWatcher)
  std::string moveAway;  // a sibling taken to the root
  bool addChild = false;  // a new child put under the parent
  // The children are noted before the list is changed, so each line shows the effect of the
  // siblings that died earlier, not of this one.
  void OnDestroy() override {
    std::string seen = gameObject()->name + ":";
    Transform* p = transform()->parent();
    if (!p) seen += " no parent";
    // An empty vector takes the place of a missing parent's children. The range-for keeps the
    // temporary alive for the whole loop.
    for (Transform* t : p ? p->children() : std::vector<Transform*>{}) seen += " " + t->gameObject()->name;
    g_events.push_back(seen);
    if (!p) return;
    if (Transform* s = moveAway.empty() ? nullptr : p->Find(moveAway)) s->SetParent(nullptr);
    // Puts a new child into the list of a parent that is itself being destroyed.
    if (addChild) World::Current().CreateGameObject("late")->transform()->SetParent(p);
  }
};
AQ_DEFINE_TYPE(SiblingWatcher, Behaviour)
void SiblingWatcher::Reflect(TypeBuilder<SiblingWatcher>&) {}

// Classes with some of the frame hooks: their own, or one taken from a class between them
// and Behaviour.
class FixedOnly : public Behaviour {
  AQ_COMPONENT(FixedOnly)
  void FixedUpdate() override { g_events.push_back("fixed.FixedUpdate"); }
};
AQ_DEFINE_TYPE(FixedOnly, Behaviour)
void FixedOnly::Reflect(TypeBuilder<FixedOnly>&) {}

class UpdatesItself : public Behaviour {
  AQ_COMPONENT(UpdatesItself)
  void Update() override { g_events.push_back(gameObject()->name + ".Update"); }
};
AQ_DEFINE_TYPE(UpdatesItself, Behaviour)
void UpdatesItself::Reflect(TypeBuilder<UpdatesItself>&) {}

// Overrides LateUpdate and inherits Update, so it must be called for both even though its own
// class body declares just one of them.
class UpdatesThroughItsBase : public UpdatesItself {
  AQ_COMPONENT(UpdatesThroughItsBase)
  void LateUpdate() override { g_events.push_back(gameObject()->name + ".LateUpdate"); }
};
AQ_DEFINE_TYPE(UpdatesThroughItsBase, UpdatesItself)
void UpdatesThroughItsBase::Reflect(TypeBuilder<UpdatesThroughItsBase>&) {}

// The override is private. Virtual dispatch ignores access, but a check that named the member from
// outside the class could not reach it, so finding the hook must not depend on that.
class HidesItsHook : public Behaviour {
  AQ_COMPONENT(HidesItsHook)

 private:
  void LateUpdate() override { g_events.push_back("hidden.LateUpdate"); }
};
AQ_DEFINE_TYPE(HidesItsHook, Behaviour)
void HidesItsHook::Reflect(TypeBuilder<HidesItsHook>&) {}

class FrameLoopTest : public EngineFixture {
 protected:
  // Types are registered before the engine starts, and the log is emptied so that events from an
  // earlier test cannot leak in.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Recorder>();
    RegisterType<SiblingWatcher>();
    RegisterType<FixedOnly>();
    RegisterType<UpdatesItself>();
    RegisterType<UpdatesThroughItsBase>();
    RegisterType<HidesItsHook>();
    g_events.clear();
    StartEngine();
  }
  // The object and the label get the same text, so the names in the log do not change when label
  // is set after Awake and OnEnable have already been logged.
  Recorder* Make(const std::string& label) {
    GameObject* go = world().CreateGameObject(label);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  static bool Has(const std::string& e) { return std::find(g_events.begin(), g_events.end(), e) != g_events.end(); }
  static std::size_t Count(const std::string& e) { return std::count(g_events.begin(), g_events.end(), e); }
};

TEST_F(FrameLoopTest, HooksRunInFrameOrder) {
  GameObject* go = world().CreateGameObject("r");
  auto* r = go->AddComponent<Recorder>();
  // With no delay the call is due in the next frame, where delayed calls run between Update and
  // LateUpdate.
  r->Invoke("Ping", 0);
  g_events.clear();
  // A frame of 0.02 s is exactly one fixed step, hence a single FixedUpdate in the expected list.
  engine().Frame(0.02f);
  std::vector<std::string> expected{"r.Start", "r.FixedUpdate", "r.Update", "r.Ping", "r.LateUpdate"};
  EXPECT_EQ(g_events, expected);

  g_events.clear();
  Destroy(go);
  EXPECT_TRUE(g_events.empty()) << "destruction waits for the end of the frame";
  // A frame of zero length still runs Update and LateUpdate on the doomed object, but no fixed
  // step; the teardown hooks come after them.
  engine().Frame(0.0f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(FrameLoopTest, CreationRunsAwakeThenOnEnableAtOnceAndStartBeforeFirstUpdate) {
  Make("a");
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine().Frame(0.0f);  // no fixed step with zero time
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(FrameLoopTest, UpdatesFollowCreationOrder) {
  Make("first");
  Make("second");
  g_events.clear();
  engine().Frame(0.0f);
  // An event that is absent gives the size of the list, past every real index, so a missing Update
  // fails one of the two comparisons.
  auto pos = [](const std::string& e) { return std::find(g_events.begin(), g_events.end(), e) - g_events.begin(); };
  EXPECT_LT(pos("first.Update"), pos("second.Update"));
  EXPECT_LT(pos("second.Update"), pos("first.LateUpdate")) << "every Update comes before any LateUpdate";
}

TEST_F(FrameLoopTest, TimeScaleZeroStallsRoutinesDelayedCallsAndFixedSteps) {
  Recorder* r = Make("a");
  engine().Frame(0.0f);
  r->StartCoroutine(r->Tick(0.5f));
  r->Invoke("Ping", 0.5f);
  // From here frames go on but scaled time stands still, so the two waits of 0.5 s make no
  // progress over the next two seconds.
  Time::SetTimeScale(0);
  g_events.clear();
  RunSeconds(2);
  EXPECT_FALSE(Has("a.routine-end"));
  EXPECT_FALSE(Has("a.Ping"));
  EXPECT_FALSE(Has("a.FixedUpdate"));
  EXPECT_TRUE(Has("a.Update")) << "Update still runs while paused";
  Time::SetTimeScale(1);
  // 0.6 s of scaled time passes both waits of 0.5 s. Counting, rather than asking Has, also
  // catches a second run.
  RunSeconds(0.6f);
  EXPECT_EQ(Count("a.routine-end"), 1u);
  EXPECT_EQ(Count("a.Ping"), 1u);
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
  Make("a");
  g_events.clear();
  Frames(60);  // one second at 60 fps: 50 fixed steps of 0.02 s
  // One step of tolerance, since adding up float frame times can put the last step on either side
  // of the boundary.
  EXPECT_NEAR(static_cast<double>(Count("a.FixedUpdate")), 50.0, 1.0);
  // Sixty frames now make 0.5 s of scaled time, and 0.5 / 0.02 gives 25 steps.
  Time::SetTimeScale(0.5f);
  g_events.clear();
  Frames(60);
  EXPECT_NEAR(static_cast<double>(Count("a.FixedUpdate")), 25.0, 1.0);
}

TEST_F(FrameLoopTest, DestroyedObjectHandlesReadEmptyAfterTheFrame) {
  Recorder* r = Make("a");
  // A Ref reads empty once its target is destroyed, whereas the raw pointer r would dangle; after
  // the frame the test goes through the handles alone.
  Ref<GameObject> goRef(r->gameObject());
  Ref<Recorder> compRef(r);
  Destroy(r->gameObject());
  EXPECT_TRUE(goRef) << "still alive until the end of the frame";
  engine().Frame(0.01f);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(compRef.Get(), nullptr);
  EXPECT_EQ(world().Find("a"), nullptr);
}

TEST_F(FrameLoopTest, DelayedDestroyCountsScaledTime) {
  Recorder* r = Make("a");
  Ref<GameObject> ref(r->gameObject());
  Destroy(r->gameObject(), 1.0f);
  // 0.9 s falls short of the 1.0 s delay, and the further 0.2 s takes the total to 1.1 s.
  RunSeconds(0.9f);
  EXPECT_TRUE(ref);
  RunSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(FrameLoopTest, DestroyingAParentTakesChildrenFirst) {
  Recorder* parent = Make("parent");
  Recorder* child = Make("child");
  child->transform()->SetParent(parent->transform());
  engine().Frame(0);
  g_events.clear();
  // The child is not named here; it goes because its parent does, and its hooks must come first.
  Destroy(parent->gameObject());
  engine().Frame(0);
  // The frame also logged Update and LateUpdate for both objects. Dropping whatever contains
  // "Update" leaves the teardown hooks to compare.
  std::erase_if(g_events, [](const std::string& e) { return e.find("Update") != std::string::npos; });
  EXPECT_EQ(g_events, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
}

TEST_F(FrameLoopTest, ChildrenDyingWithTheirParentSeeTheSiblingsStillListed) {
  GameObject* parent = world().CreateGameObject("parent");
  // The children die in list order, and each is still listed while its own OnDestroy runs. So a
  // sees all six, b no longer sees a, c misses the d that b moved away, and e sees the "late" that
  // c added.
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    GameObject* go = world().CreateGameObject(name);
    go->transform()->SetParent(parent->transform());
    auto* w = go->AddComponent<SiblingWatcher>();
    if (go->name == "b") w->moveAway = "d";  // leaves from the middle of the list
    if (go->name == "c") w->addChild = true;
  }
  // Has no watcher, so it appears in the others' lines but writes none of its own.
  GameObject* kept = world().CreateGameObject("kept");
  kept->transform()->SetParent(parent->transform());
  engine().Frame(0);
  g_events.clear();
  Destroy(parent);
  engine().Frame(0);
  // d, moved to the root, still dies: it was a child when the destroy began; "late", added
  // during it, is left at the root.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a: a b c d e kept", "b: b c d e kept", "c: c e kept",
                                                "d: no parent", "e: e kept late"}));
  EXPECT_EQ(world().Find("d"), nullptr);
  ASSERT_NE(world().Find("late"), nullptr);
  // A child added during the destroy must not keep a pointer to the parent that is gone.
  EXPECT_EQ(world().Find("late")->transform()->parent(), nullptr);
  EXPECT_EQ(world().Find("kept"), nullptr);
}

TEST_F(FrameLoopTest, DeactivationStopsRoutinesAndPausesDelayedCalls) {
  Recorder* r = Make("a");
  engine().Frame(0);
  r->StartCoroutine(r->Tick(0.2f));
  r->InvokeRepeating("Ping", 0.1f, 0.1f);
  // The two kinds of pending work part here: the routine is dropped for good, while the repeating
  // call is kept and waits.
  r->gameObject()->SetActive(false);
  EXPECT_TRUE(Has("a.OnDisable"));
  g_events.clear();
  RunSeconds(1);
  EXPECT_FALSE(Has("a.Ping")) << "no delayed call while inactive";
  r->gameObject()->SetActive(true);
  // Far longer than the routine's 0.2 s, so the missing end line shows that it was stopped and not
  // merely paused.
  RunSeconds(1);
  EXPECT_FALSE(Has("a.routine-end"));
  EXPECT_EQ(world().RoutineCount(), 0u);
  EXPECT_TRUE(Has("a.Ping")) << "the repeating call resumes on activation";
}

TEST_F(FrameLoopTest, InactiveObjectsAwakeOnFirstActivation) {
  GameObject* go = world().CreateGameObject("late");
  go->SetActive(false);
  // On an inactive object AddComponent holds Awake back, so here label is set before the first
  // hook runs.
  auto* r = go->AddComponent<Recorder>();
  r->label = "late";
  EXPECT_TRUE(g_events.empty());
  go->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(FrameLoopTest, NamedCallsUseTheReflectionTableAndIgnoreUnknownNames) {
  Recorder* r = Make("a");
  engine().Frame(0);
  r->gameObject()->SendMessage("Ping");
  r->gameObject()->SendMessage("NoSuchMethod");
  r->Invoke("NoSuchMethod", 0);
  EXPECT_FALSE(r->CallMethod("AlsoMissing"));
  // Long enough for the unknown name given to Invoke to fall due, which must do nothing. The
  // single count comes from the SendMessage that named Ping.
  RunSeconds(0.1f);
  EXPECT_EQ(r->counter, 1);
}

TEST_F(FrameLoopTest, EachClassGetsTheHooksItOrABaseBetweenItAndBehaviourHas) {
  world().CreateGameObject("fixed")->AddComponent<FixedOnly>();
  world().CreateGameObject("own")->AddComponent<UpdatesItself>();
  world().CreateGameObject("based")->AddComponent<UpdatesThroughItsBase>();
  world().CreateGameObject("hidden")->AddComponent<HidesItsHook>();
  Make("all");
  g_events.clear();
  engine().Frame(0.02f);
  // Each phase visits the objects in creation order (fixed, own, based, hidden, all) and includes
  // those whose class has the hook. The 0.02 s frame gives one fixed step, and Start is logged by
  // Recorder alone.
  EXPECT_EQ(g_events, (std::vector<std::string>{"all.Start", "fixed.FixedUpdate", "all.FixedUpdate", "own.Update",
                                                "based.Update", "all.Update", "based.LateUpdate", "hidden.LateUpdate",
                                                "all.LateUpdate"}));
}

TEST_F(FrameLoopTest, RoutinesAndDelayedCallsRunAfterTheirListsEmptiedAndAfterCompaction) {
  std::vector<GameObject*> gone;
  // These are created ahead of "kept", so that destroying them later leaves holes in front of its
  // entry.
  for (int i = 0; i < 40; ++i) gone.push_back(Make("gone" + std::to_string(i))->gameObject());
  Recorder* r = Make("kept");
  r->StartCoroutine(r->Tick(0.05f));
  r->Invoke("Ping", 0.05f);
  // Well past both delays of 0.05 s, so the routine and the call have finished before anything is
  // added again.
  RunSeconds(0.2f);
  EXPECT_EQ(Count("kept.routine-end"), 1u);
  EXPECT_EQ(r->counter, 1);
  // The lists are empty now; the holes left by the destroyed move the kept one down.
  for (GameObject* go : gone) Destroy(go);
  // Destruction comes at the end of the first frame; the second then runs without the forty.
  Frames(2);
  g_events.clear();
  r->StartCoroutine(r->Tick(0.05f));
  r->Invoke("Ping", 0.05f);
  RunSeconds(0.2f);
  EXPECT_EQ(Count("kept.routine-end"), 1u);
  // The counter was not reset, so it is one from each round, while the count of end lines began
  // again at zero with the cleared log.
  EXPECT_EQ(r->counter, 2);
  EXPECT_TRUE(Has("kept.Update"));
  EXPECT_FALSE(Has("gone0.Update"));
}

TEST_F(FrameLoopTest, InvokeRepeatingKeepsItsRateUntilCancelled) {
  Recorder* r = Make("a");
  r->InvokeRepeating("Ping", 0.5f, 0.25f);
  // The next call would come at 1.75 s. Stopping at 1.55 s leaves slack on both sides for rounding
  // of frame times.
  RunSeconds(1.55f);  // calls at 0.5, 0.75, 1.0, 1.25, 1.5
  EXPECT_EQ(r->counter, 5);
  r->CancelInvoke("Ping");
  RunSeconds(1);
  EXPECT_EQ(r->counter, 5);
}

TEST_F(FrameLoopTest, RoutineWaitsForNextFrameAndConditions) {
  Recorder* r = Make("a");
  int step = 0;
  bool flag = false;
  // The captures live in the lambda object and not in the coroutine, so routine, step and flag
  // must all outlive the running routine. A temporary lambda called in place would leave it
  // reading dead captures.
  auto routine = [&]() -> Routine {
    step = 1;
    co_await NextFrame();
    step = 2;
    co_await WaitUntil{[&] { return flag; }};
    step = 3;
  };
  r->StartCoroutine(routine());
  EXPECT_EQ(step, 1) << "a routine runs to its first wait at once";
  engine().Frame(0.01f);
  EXPECT_EQ(step, 2);
  // The condition stays false over these frames, so the routine must not move on merely because
  // frames pass.
  Frames(3);
  EXPECT_EQ(step, 2);
  flag = true;
  engine().Frame(0.01f);
  EXPECT_EQ(step, 3);
}

TEST_F(FrameLoopTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
  Recorder* r = Make("a");
  bool after = false;
  auto routine = [&](Recorder* self) -> Routine {
    co_await NextFrame();
    // A coroutine may be destroyed only while it is suspended. The stop asked for here, from
    // inside the running routine, therefore has to wait until the body reaches its next co_await.
    self->gameObject()->SetActive(false);
    co_await NextFrame();
    after = true;
  };
  r->StartCoroutine(routine(r));
  Frames(5);
  EXPECT_FALSE(after);
  EXPECT_EQ(world().RoutineCount(), 0u);
}

TEST_F(FrameLoopTest, DisabledComponentGetsNoUpdate) {
  Recorder* r = Make("a");
  engine().Frame(0);
  // The object stays active; just the component is switched off, and its OnDisable is logged at
  // once, before another frame.
  r->SetEnabled(false);
  EXPECT_TRUE(Has("a.OnDisable"));
  g_events.clear();
  Frames(2);
  EXPECT_FALSE(Has("a.Update"));
}

TEST_F(FrameLoopTest, FindingByNameTagAndType) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  a->gameObject()->SetTag("Building");
  b->gameObject()->SetTag("Building");
  EXPECT_EQ(world().FindWithTag("Building"), a->gameObject()) << "creation order";
  EXPECT_EQ(world().FindGameObjectsWithTag("Building").size(), 2u);
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), a);
  // With a inactive, the search by type passes over it and goes on to b.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(world().Find("a"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), b);
}

TEST_F(FrameLoopTest, FindingByTypeTakesTheOldestObjectWhenEverItsComponentCame) {
  // Created before "young" but given its component after it, so object order and component order
  // disagree and the test can tell which one decides.
  GameObject* older = world().CreateGameObject("older");
  Recorder* young = Make("young");
  auto* late = older->AddComponent<Recorder>();
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), late) << "object creation order, not component order";
  EXPECT_EQ(world().FindObjectOfType<Behaviour>(), late) << "found through a base type";
  // The component still exists until the end of the frame, yet the finder must already skip it.
  Destroy(late);
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), young) << "a dying component is passed over";
  Frames(1);
  Destroy(young->gameObject());
  Frames(1);
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(world().ComponentsOfType(Recorder::StaticType()).empty()) << "destroyed ones leave the index";
}

TEST_F(FrameLoopTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  Recorder* r = Make("orig");
  // Differs from the default of 0, so a copy that was merely constructed afresh would fail.
  r->counter = 7;
  GameObject* child = world().CreateGameObject("child");
  child->transform()->SetParent(r->transform());
  GameObject* copy = Instantiate(r->gameObject(), {1, 2, 3}, Math::Identity());
  ASSERT_NE(copy, nullptr);
  auto* rc = copy->GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->counter, 7);
  EXPECT_EQ(copy->transform()->childCount(), 1);
  // The copy must point at its own new child, not share the original's.
  EXPECT_NE(copy->transform()->GetChild(0), child->transform());
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace aq::test
