// Scene files: building, references, templates, loader errors, loads and keep-alive objects.
#include <random>

#include "platform/scene/scene_system.h"
#include "platform/ui/ui_components.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// A component with fields of many kinds the loader has to fill: numbers, text, a flag, references
// to an object and to a component, a list of references and a template name. The initial values
// are what a field keeps when the scene leaves it out.
class Holder : public Behaviour {
  AQ_COMPONENT(Holder)
  int count = 0;
  float speed = 1.5f;
  std::string label;
  bool flag = false;
  Ref<GameObject> target;
  Ref<Text> label2;
  std::vector<Ref<GameObject>> items;
  TemplateRef spawn;
  // Notes whether target was already resolved when Awake ran; checking after the load could not
  // tell the order.
  void Awake() override {
    awakeSawTarget = static_cast<bool>(target);
  }
  bool awakeSawTarget = false;
};
AQ_DEFINE_TYPE(Holder, Behaviour)
void Holder::Reflect(TypeBuilder<Holder>& t) {
  // These strings are the keys scene files use. A key not listed here is refused, as the 'cont'
  // case below shows, and awakeSawTarget is left out because it is a result, not input.
  t.Field("count", &Holder::count)
      .Field("speed", &Holder::speed)
      .Field("label", &Holder::label)
      .Field("flag", &Holder::flag)
      .Field("target", &Holder::target)
      .Field("label2", &Holder::label2)
      .Field("items", &Holder::items)
      .Field("spawn", &Holder::spawn);
}

// Marks its own object to outlive a scene change as soon as it awakes, so a scene file alone can
// create a keep-alive object.
class Keeper : public Behaviour {
  AQ_COMPONENT(Keeper)
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};
AQ_DEFINE_TYPE(Keeper, Behaviour)
void Keeper::Reflect(TypeBuilder<Keeper>&) {}

class SceneLoadingTest : public EngineFixture {
 protected:
  // The types must be known before a scene that names them is parsed, otherwise the loader reports
  // an unknown component type.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Holder>();
    RegisterType<Keeper>();
  }
};

// Holder comes first in the file but points at objects listed after it, so references can be
// resolved only once the objects exist. Label is also inactive, which must not stop a reference
// from finding it.
TEST_F(SceneLoadingTest, BuildsObjectsFieldsAndReferencesBeforeAwake) {
  WriteScene("A", R"([
    {"name": "Holder", "tag": "Player", "transform": {"position": [1, 2, 3]},
     "components": [{"type": "Holder", "count": 4, "speed": 2, "label": "hi", "flag": true,
                     "target": {"ref": "Canvas/Label"},
                     "label2": {"ref": "Canvas/Label", "component": "Text"},
                     "items": [{"ref": "Canvas"}, {"ref": "Canvas/Label"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Label", "active": false, "components": [{"type": "Text", "text": "Hello"}]}]}
  ])");
  StartEngine();
  ASSERT_TRUE(engine().Start("A"));
  GameObject* go = world().Find("Holder");
  ASSERT_NE(go, nullptr);
  auto* h = go->GetComponent<Holder>();
  EXPECT_EQ(h->count, 4);
  EXPECT_FLOAT_EQ(h->speed, 2.0f);
  EXPECT_EQ(h->label, "hi");
  EXPECT_TRUE(h->flag);
  EXPECT_TRUE(h->awakeSawTarget) << "references are set before any Awake";
  // Guards the dereference on the next line. This reference names a component as well as a path,
  // so it leads to the Text on Label and not to the object.
  ASSERT_TRUE(h->label2);
  EXPECT_EQ(h->label2->text, "Hello");
  EXPECT_EQ(h->items.size(), 2u);
  EXPECT_EQ(go->tag(), "Player");
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FALSE(h->target->activeSelf());
  EXPECT_EQ(world().activeSceneName, "A");
}

// Each case overwrites the same Bad scene, so the test relies on ParseScene reading the file anew
// each time.
TEST_F(SceneLoadingTest, LoaderErrorsNameFileAndPath) {
  struct Case {
    const char* objects;
    const char* mustContain;
  };
  const Case cases[] = {
      {R"([{"name": "x", "components": [{"type": "NoSuchType"}]}])", "scenes/Bad.json: objects[0].components[0].type: unknown component type 'NoSuchType'"},
      {R"([{"name": "x", "components": [{"type": "Holder", "cont": 1}]}])", "objects[0].components[0].cont: unknown field 'cont' of Holder"},
      {R"([{"name": "x", "components": [{"type": "Holder", "count": "four"}]}])", "objects[0].components[0].count: expected an integer, found \"four\""},
      {R"([{"name": "x", "components": [{"type": "Holder", "speed": true}]}])", "objects[0].components[0].speed: expected a number"},
      {R"([{"name": "x", "children": [{"name": "y", "components": [{"type": "Holder", "target": {"ref": "Nowhere"}}]}]}])", "objects[0].children[0].components[0].target: no object at path 'Nowhere'"},
      {R"([{"name": "x", "colour": 3}])", "objects[0].colour: unknown key 'colour'"},
      {R"([{"name": "x", "transform": {"position": [1, 2]}}])", "objects[0].transform.position: expected [x, y, z]"},
      {R"([{"template": "Missing"}])", "objects[0].template: template 'Missing' cannot be used"},
      {R"([{"name": "x", "components": [{"type": "Holder", "label2": {"ref": "x"}}]}])", "object 'x' has no Text component"},
  };
  StartEngine();
  for (const Case& c : cases) {
    WriteScene("Bad", c.objects);
    std::string error;
    auto desc = engine().scenes().Loader().ParseScene("Bad", &error);
    // Some faults may show only when objects are built, such as a path that leads nowhere. Both
    // steps write to the same string, so a case passes whichever step finds its fault.
    if (desc) engine().scenes().Loader().BuildScene(world(), *desc, world().NewSceneId(), &error);
    EXPECT_NE(error.find(c.mustContain), std::string::npos) << "error was: " << error;
  }
  // The engine was started without a scene, so the count began at zero and anything left from a
  // half-built scene would show here.
  EXPECT_EQ(world().ObjectCount(), 0u) << "a failed build adds nothing";
}

TEST_F(SceneLoadingTest, BrokenJsonNamesTheFile) {
  // Written with WriteAsset because WriteScene takes just the object list, and here the whole
  // document has to break off early.
  WriteAsset("scenes", "Broken", R"({"name": "Broken", "objects": [ )");
  StartEngine();
  EXPECT_FALSE(engine().Start("Broken"));
  bool named = false;
  // Start returns only success or failure, so the file name has to be looked for in the log, among
  // error lines.
  for (const auto& l : LogSink::Lines()) named |= l.isError && l.text.find("scenes/Broken.json") != std::string::npos;
  EXPECT_TRUE(named);
}

// The instance is renamed to Tower (2) while the template's own reference still says Tower/Top. It
// must resolve inside the instance all the same, and a second copy made at run time must point at
// its own Top.
TEST_F(SceneLoadingTest, TemplateInstancesOverrideAndKeepInnerReferences) {
  WriteAsset("templates", "Tower", R"({"name": "Tower", "tag": "Building",
    "components": [{"type": "Holder", "count": 1, "target": {"ref": "Tower/Top"}}],
    "children": [{"name": "Top"}]})");
  // The j delimiter is needed because the text contains (2) followed by a quote, which would end a
  // plain raw string.
  WriteScene("T", R"j([{"template": "Tower", "name": "Tower (2)", "position": [5, 0, 0],
                       "components": [{"type": "Holder", "count": 9}]}])j");
  StartEngine();
  ASSERT_TRUE(engine().Start("T"));
  GameObject* go = world().Find("Tower (2)");
  ASSERT_NE(go, nullptr);
  auto* h = go->GetComponent<Holder>();
  // The scene's Holder entry changes the template's component field by field: count goes from 1 to
  // 9, while target, not mentioned there, is kept.
  EXPECT_EQ(h->count, 9);
  EXPECT_EQ(go->tag(), "Building");
  ASSERT_TRUE(h->target);
  EXPECT_EQ(h->target->transform()->parent(), go->transform());

  GameObject* spawned = Instantiate(TemplateRef{"Tower"}, {0, 0, 7}, Math::Identity());
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetComponent<Holder>()->target->transform()->parent(), spawned->transform());
  // A template name that tries to climb out of the folder yields null, not an object.
  EXPECT_EQ(Instantiate(TemplateRef{"../etc/passwd"}, {}, Math::Identity()), nullptr);
}

// LoadScene only asks for the change. The old scene stays active and its objects alive until the
// frame ends, so code running after the call can still use them.
TEST_F(SceneLoadingTest, ImmediateLoadHappensAtEndOfFrameAndKeepAliveObjectsSurvive) {
  WriteScene("One", R"([{"name": "Service", "components": [{"type": "Keeper"}]}, {"name": "Local"}])");
  WriteScene("Two", R"([{"name": "Other"}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("One"));
  // A Ref turns false once its object is destroyed, so these can be tested after the change, when
  // a raw pointer could not.
  Ref<GameObject> local(world().Find("Local"));
  Ref<GameObject> service(world().Find("Service"));
  SceneManager::LoadScene("Two");
  EXPECT_TRUE(local);
  EXPECT_EQ(world().activeSceneName, "One");
  Frames(1);
  EXPECT_EQ(world().activeSceneName, "Two");
  EXPECT_FALSE(local);
  EXPECT_TRUE(service);
  EXPECT_NE(world().FindByPath("Service", false), nullptr) << "keep-alive objects are found by path";
  SceneManager::LoadScene("NoSuchScene");
  Frames(1);
  EXPECT_EQ(world().activeSceneName, "Two") << "an unknown scene leaves the current one";
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsAtNinetyPercentUntilTheGateOpens) {
  WriteScene("Start", R"([{"name": "Here"}])");
  WriteScene("Next", R"([{"name": "a"}, {"name": "b"}, {"name": "c"}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("Start"));
  auto op = SceneManager::LoadSceneAsync("Next");
  // The gate has to be closed before the first frame runs, or the load could finish and activate
  // on its own.
  op->allowSceneActivation = false;
  float last = 0;
  int framesWithProgress = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_GE(op->progress, last);
    // Progress is capped at 0.9 while the gate is shut; the small margin allows for float
    // rounding.
    EXPECT_LE(op->progress, 0.9f + 1e-6f);
    // Counts frames in which progress rose. More than three are needed, so a load done in one go
    // would fail even though it ends at 0.9.
    if (op->progress > last) ++framesWithProgress;
    last = op->progress;
  }
  EXPECT_GT(framesWithProgress, 3) << "the load is built over several frames";
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world().activeSceneName, "Start");
  op->allowSceneActivation = true;
  // With everything already built, a single frame must be enough to switch scenes and report
  // completion.
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world().activeSceneName, "Next");
}

TEST_F(SceneLoadingTest, ReloadBuildsTheSceneAfresh) {
  WriteScene("R", R"([{"name": "Holder", "components": [{"type": "Holder", "count": 1}]}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("R"));
  world().Find("Holder")->GetComponent<Holder>()->count = 50;
  SceneManager::ReloadScene();
  Frames(1);
  // Looked up again because the reload replaced the object that was changed; 1 comes from the
  // file, so the 50 has not carried over.
  EXPECT_EQ(world().Find("Holder")->GetComponent<Holder>()->count, 1);
}

// Makes small random edits to a good scene, 400 times, and accepts either outcome as long as a
// refusal names the file. The fixed seed makes a failure repeatable.
TEST_F(SceneLoadingTest, DamagedSceneTextIsRefusedOrBuiltButNeverCrashes) {
  const std::string good = R"({"name": "D", "objects": [
    {"name": "Holder", "components": [{"type": "Holder", "count": 4, "items": [{"ref": "Canvas"}],
      "target": {"ref": "Canvas/Label"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "x", "alignment": "UpperLeft"}]}]}]})";
  StartEngine();
  std::mt19937 rng(11);
  const char bytes[] = "{}[]\",:0-9.eE aZ\\";
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    std::string text = good;
    // The limit is drawn again on each pass. The first edit always happens, the second follows
    // with a chance of 3 in 4, the third then 2 in 4 and the fourth 1 in 4, so there are one to
    // four edits.
    for (int k = 0; k < 1 + static_cast<int>(rng() % 4); ++k) {
      // The text cannot become empty, which would make this a remainder by zero: four edits remove
      // at most 32 characters from a far longer scene.
      std::size_t at = rng() % text.size();
      switch (rng() % 3) {
        // The array's size counts the closing null, so one is taken off to keep it out of the
        // text.
        case 0: text[at] = bytes[rng() % (sizeof bytes - 1)]; break;
        case 1: text.erase(at, 1 + rng() % 8); break;
        default: text.insert(at, 1, bytes[rng() % (sizeof bytes - 1)]);
      }
    }
    std::string error;
    auto desc = engine().scenes().Loader().ParseSceneText(text, "scenes/D.json", &error);
    bool built = desc && engine().scenes().Loader().BuildScene(world(), *desc, world().NewSceneId(), &error);
    // An edit inside a name or number can leave a valid scene, so a successful build is no
    // failure.
    if (!built) {
      ++refused;
      EXPECT_EQ(error.rfind("scenes/D.json", 0), 0u) << "every refusal names the file: " << error;
    }
  }
  // Makes sure the edits really do damage; without it the loop would also pass if nothing were
  // ever refused.
  EXPECT_GT(refused, 100);
}

// Loads real assets instead of test files. Templates are checked first, on their own, so a broken
// one is reported by itself. The scenes are all built into one world, each under a new scene id.
TEST_F(SceneLoadingTest, EveryShippedSceneAndTemplateLoads) {
  StartEngine(/*useShippedAssets=*/true);
  auto& loader = engine().scenes().Loader();
  for (const std::string& name : loader.TemplateNames()) {
    std::string error;
    EXPECT_NE(loader.Template(name, &error), nullptr) << error;
  }
  for (const std::string& name : loader.SceneNames()) {
    std::string error;
    auto desc = loader.ParseScene(name, &error);
    ASSERT_TRUE(desc) << error;
    EXPECT_TRUE(loader.BuildScene(world(), *desc, world().NewSceneId(), &error)) << error;
  }
}

}  // namespace
}  // namespace aq::test
