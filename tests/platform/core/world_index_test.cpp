// Finding by tag and by type through the world's indexes: results in creation order,
// without inactive or dying objects, across retagging, activation, destruction, clones and
// scene changes; and a random run checked against a scan of every object.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/scene_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class Marker : public Behaviour {
  AQ_COMPONENT(Marker)
};
AQ_DEFINE_TYPE(Marker, Behaviour)
void Marker::Reflect(TypeBuilder<Marker>&) {}

class WorldIndexTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Marker>();
    // Creation order: Alpha, Bravo, Charlie, Delta (Charlie's child).
    WriteScene("Town", R"([
      {"name": "Alpha", "tag": "Enemy"},
      {"name": "Bravo"},
      {"name": "Charlie", "tag": "Enemy", "children": [{"name": "Delta", "tag": "Enemy"}]}])");
    WriteScene("Empty", "[]");
    WriteAsset("templates", "Grunt", R"({"name": "Grunt", "tag": "Enemy"})");
    StartEngine();
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Town"));
  }
  // The true flag lets the lookup reach inactive objects. The "reactivated" case needs that,
  // because it looks Charlie up again after switching it off.
  GameObject* Get(const std::string& path) { return world().FindByPath(path, true); }
  std::vector<std::string> Enemies() {
    std::vector<std::string> names;
    for (GameObject* go : world().FindGameObjectsWithTag("Enemy")) names.push_back(go->name);
    return names;
  }
};

TEST_F(WorldIndexTest, FindersFollowEveryChange) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;  // FindGameObjectsWithTag("Enemy") by name
  };
  // Each case starts from a freshly loaded Town, so its expected list does not depend on the cases
  // above it.
  const std::vector<Case> cases = {
      {"as loaded, in creation order", [] {}, {"Alpha", "Charlie", "Delta"}},
      {"an older object retagged takes its creation place", [this] { Get("Bravo")->SetTag("Enemy"); },
       {"Alpha", "Bravo", "Charlie", "Delta"}},
      {"retagged away and back", [this] {
         // Coming back to the tag must restore Alpha's place by creation order; appending it to
         // the end would give Charlie, Delta, Alpha.
         Get("Alpha")->SetTag("Friend");
         Get("Alpha")->SetTag("Enemy");
       }, {"Alpha", "Charlie", "Delta"}},
      {"retagged away", [this] { Get("Charlie")->SetTag("Untagged"); }, {"Alpha", "Delta"}},
      {"a deactivated parent hides its child", [this] { Get("Charlie")->SetActive(false); }, {"Alpha"}},
      {"reactivated", [this] {
         Get("Charlie")->SetActive(false);
         Get("Charlie")->SetActive(true);
       }, {"Alpha", "Charlie", "Delta"}},
      {"destroy pending: gone at once, with its child", [this] { Destroy(Get("Charlie")); }, {"Alpha"}},
      {"destroyed at the end of the frame", [this] {
         Destroy(Get("Alpha"));
         Frames(1);
       }, {"Charlie", "Delta"}},
      {"a delayed destroy stays found until it happens", [this] {
         // One frame is far shorter than the one second delay, so Alpha must still be listed.
         Destroy(Get("Alpha"), 1.0f);
         Frames(1);
       }, {"Alpha", "Charlie", "Delta"}},
      {"a template copy keeps its tag and comes last", [this] {
         // A failed ASSERT inside a lambda returns from the lambda only, so the checks after act()
         // still run.
         ASSERT_NE(engine().scenes().InstantiateTemplate("Grunt", {}, Math::Identity()), nullptr);
       }, {"Alpha", "Charlie", "Delta", "Grunt"}},
      {"a copy of a tagged tree", [this] { Instantiate(Get("Charlie")); },
       {"Alpha", "Charlie", "Delta", "Charlie", "Delta"}},
      {"a new object tagged after others died", [this] {
         // The frame finishes Alpha's destruction before Echo is created. Echo must still come
         // last and not take the place Alpha left at the front.
         Destroy(Get("Alpha"));
         Frames(1);
         world().CreateGameObject("Echo")->SetTag("Enemy");
       }, {"Charlie", "Delta", "Echo"}},
      {"scene unloaded", [this] { ASSERT_TRUE(engine().scenes().LoadSceneNow("Empty")); }, {}},
      {"a keep-alive object survives the scene change", [this] {
         DontDestroyOnLoad(Get("Alpha"));
         // LoadScene takes effect during a later frame, unlike LoadSceneNow, so a frame has to run
         // before the result is checked.
         engine().scenes().LoadScene("Empty");
         Frames(1);
       }, {"Alpha"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Town"));
    // A kept-alive Enemy from an earlier case survives the reload and would add a name to the
    // list. It is older than the new Town objects, so FindWithTag returns it first, and the frame
    // removes it fully before the case acts.
    if (GameObject* kept = world().FindWithTag("Enemy"); kept && kept->sceneId() == World::kPersistentScene) {
      Destroy(kept);
      Frames(1);
    }
    c.act();
    EXPECT_EQ(Enemies(), c.expected);
    GameObject* first = world().FindWithTag("Enemy");
    // The single-object finder must agree with the head of the list; null counts as an empty name
    // when nothing is expected.
    EXPECT_EQ(first ? first->name : "", c.expected.empty() ? "" : c.expected.front());
    std::vector<GameObject*> buffer{nullptr, nullptr};  // stale contents are cleared
    world().FindGameObjectsWithTag("Enemy", buffer);
    EXPECT_EQ(buffer, world().FindGameObjectsWithTag("Enemy"));
  }
}

TEST_F(WorldIndexTest, RandomChangesMatchAScanOfEveryObject) {
  const std::vector<std::string> tags = {"Untagged", "Enemy", "Human", "car"};
  // The fixed seed gives the same sequence on each run, so the step number in a failure message
  // can be reproduced.
  std::mt19937 rng(7);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  auto findable = [](const GameObject* go) { return go->activeInHierarchy() && !go->IsDying(); };
  // The reference answer, built without the tag index. It keeps the order of Objects(), so the
  // comparison below checks order as well as membership.
  auto scan = [&](const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : world().Objects())
      if (go->tag() == tag && findable(go)) out.push_back(go);
    return out;
  };
  // The component's own dying flag is tested besides its object's, because case 7 destroys a
  // Marker while the object lives on.
  auto firstMarker = [&]() -> Component* {
    for (GameObject* go : world().Objects())
      for (const auto& c : go->components())
        if (findable(go) && dynamic_cast<Marker*>(c.get()) && !c->IsDying()) return c.get();
    return nullptr;
  };
  for (int step = 0; step < 1500; ++step) {
    // Taken as a copy, since the step may add or remove objects. The pick may land on an inactive
    // or dying object, which puts those states under test too.
    std::vector<GameObject*> all = world().Objects();
    GameObject* some = all.empty() ? nullptr : all[pick(all.size())];
    // Nine equal outcomes: 0 and 1 both create, so creation is twice as likely as any other
    // change, and 8 falls to the default and runs a frame.
    switch (pick(9)) {
      case 0:
      case 1: {
        GameObject* go = world().CreateGameObject("n" + std::to_string(step));
        go->SetTag(tags[pick(tags.size())]);
        // About one new object in three gets a parent, which may be inactive and so hide the new
        // object at once.
        if (some && pick(3) == 0) go->transform()->SetParent(some->transform());
        break;
      }
      case 2:
        if (some) some->SetTag(tags[pick(tags.size())]);
        break;
      case 3:
        if (some) some->SetActive(!some->activeSelf());
        break;
      case 4:
        // Half of these destroys are immediate and half wait 0.05 seconds, so pending delayed
        // destroys overlap with later steps.
        if (some) Destroy(some, pick(2) ? 0.0f : 0.05f);
        break;
      case 5:
        if (some) Instantiate(some);
        break;
      case 6:
        if (some) some->AddComponent<Marker>();
        break;
      case 7:
        if (Marker* m = some ? some->GetComponent<Marker>() : nullptr) Destroy(m);
        break;
      default: Frames(1);
    }
    // Checked after every step, not once at the end, so a mismatch is pinned to the change that
    // caused it.
    for (const std::string& tag : tags) {
      ASSERT_EQ(world().FindGameObjectsWithTag(tag), scan(tag)) << "tag " << tag << " after step " << step;
    }
    ASSERT_EQ(world().FindObjectOfType<Marker>(), firstMarker()) << "after step " << step;
  }
}

}  // namespace
}  // namespace aq::test
