/*
 * Checks a static slot that holds at most one live component of a type, in two uses. Solo claims
 * its slot from Awake and gives it back in OnDestroy, so a second copy is refused and removed.
 * Found never registers; its slot is filled by a search on access. The slots outlive a test's
 * world, so the fixture clears them after starting the engine. The last test reaches the slot
 * through reflection instead.
 */
#include "platform/core/single_instance.h"

#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// A behaviour that registers itself and counts the hooks it gets.
class Solo : public Behaviour {
  AQ_COMPONENT(Solo)
  static SingleInstance<Solo> instance;
  static inline int strayHooks = 0;  // Start or Update reaching a copy that did not register
  // Runs inside AddComponent, so the tests can read registered as soon as that call returns.
  // Register answers false while another Solo holds the slot.
  void Awake() override { registered = instance.Register(this); }
  void Start() override {
    ++starts;
    if (!registered) ++strayHooks;
  }
  void Update() override {
    ++updates;
    if (!registered) ++strayHooks;
  }
  void OnDestroy() override { instance.Unregister(this); }
  bool registered = false;
  int starts = 0;
  int updates = 0;
};
SingleInstance<Solo> Solo::instance;
AQ_DEFINE_TYPE(Solo, Behaviour)
void Solo::Reflect(TypeBuilder<Solo>& t) { t.StaticField("instance", &Solo::instance).Field("starts", &Solo::starts); }

// A behaviour found by the cached-or-find accessor; it never registers.
class Found : public Behaviour {
  AQ_COMPONENT(Found)
  static SingleInstance<Found> slot;
  static Found* Instance() { return slot.GetOrFind(); }
};
SingleInstance<Found> Found::slot;
AQ_DEFINE_TYPE(Found, Behaviour)
void Found::Reflect(TypeBuilder<Found>&) {}

class SingleInstanceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
    Solo::instance.Reset();
    Solo::strayHooks = 0;
    Found::slot.Reset();
  }
};

TEST_F(SingleInstanceTest, ALaterCopyRemovesItselfBeforeItsFirstFrame) {
  auto* first = world().CreateGameObject("First")->AddComponent<Solo>();
  GameObject* copyObject = world().CreateGameObject("Copy");
  auto* copy = copyObject->AddComponent<Solo>();
  EXPECT_TRUE(first->registered);
  EXPECT_FALSE(copy->registered);
  EXPECT_EQ(Solo::instance.Get(), first);
  // The raw copyObject pointer must not be used once the frames have destroyed the copy; the Ref
  // reads as empty instead.
  Ref<GameObject> copyRef(copyObject);
  Frames(2);
  EXPECT_EQ(first->starts, 1);
  EXPECT_GE(first->updates, 1);
  EXPECT_EQ(Solo::strayHooks, 0) << "the copy gets neither Start nor Update";
  EXPECT_TRUE(copyRef.IsEmpty()) << "the copy is destroyed at the end of its first frame";
  EXPECT_EQ(world().FindObjectOfType<Solo>(), first);
}

TEST_F(SingleInstanceTest, DestroyingTheHolderClearsTheSlotForTheNextOne) {
  GameObject* holder = world().CreateGameObject("Holder");
  holder->AddComponent<Solo>();
  Destroy(holder);
  Frames(1);
  EXPECT_TRUE(Solo::instance.IsEmpty());
  auto* next = world().CreateGameObject("Next")->AddComponent<Solo>();
  EXPECT_TRUE(next->registered);
  EXPECT_EQ(Solo::instance.Get(), next);
}

TEST_F(SingleInstanceTest, CachedOrFindCachesTheFirstLiveObjectAndFindsAgainWhenItIsGone) {
  // A miss gives null and does not stick: the same call finds fa once it exists.
  EXPECT_EQ(Found::Instance(), nullptr);
  GameObject* a = world().CreateGameObject("A");
  auto* fa = a->AddComponent<Found>();
  auto* fb = world().CreateGameObject("B")->AddComponent<Found>();
  // Both A and B qualify; the one created first wins.
  EXPECT_EQ(Found::Instance(), fa);
  EXPECT_EQ(Found::slot.Get(), fa) << "cached";
  Destroy(a);
  Frames(1);
  EXPECT_EQ(Found::Instance(), fb) << "an emptied cache finds the next live one";
}

TEST_F(SingleInstanceTest, TheSlotIsReflectedByNameAsAReference) {
  const FieldInfo* f = Solo::StaticType().FindField("instance");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->typeName, "reference to Solo");
  auto* solo = world().CreateGameObject("Solo")->AddComponent<Solo>();
  ASSERT_TRUE(f->refAt);
  // The field is static, so null is passed for the owning object, here and to write.
  EXPECT_EQ(f->refAt(nullptr, 0), solo);
  EXPECT_FALSE(f->write(nullptr).IsNull());
}

}  // namespace
}  // namespace aq::test
