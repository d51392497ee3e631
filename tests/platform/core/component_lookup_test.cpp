// Finding components by class: a reflected class finds its own and its subclasses'
// components by their type records, an interface by a cast, and both keep the order the
// components were added in.
#include <vector>

#include "platform/physics/colliders.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class Pingable {
 public:
  virtual ~Pingable() = default;
  [[nodiscard]] virtual int Ping() const = 0;
};

class Bell : public Behaviour, public Pingable {
  AQ_COMPONENT(Bell)
  [[nodiscard]] int Ping() const override { return 1; }
};
AQ_DEFINE_TYPE(Bell, Behaviour)
void Bell::Reflect(TypeBuilder<Bell>&) {}

class LoudBell : public Bell {
  AQ_COMPONENT(LoudBell)
  [[nodiscard]] int Ping() const override { return 2; }
};
AQ_DEFINE_TYPE(LoudBell, Bell)
void LoudBell::Reflect(TypeBuilder<LoudBell>&) {}

// A subclass that declares no record of its own answers with its base's.
class QuietBell : public Bell {};

static_assert(OwnsTypeInfo<Bell>() && OwnsTypeInfo<LoudBell>() && OwnsTypeInfo<Component>());
static_assert(!OwnsTypeInfo<QuietBell>() && !OwnsTypeInfo<Pingable>());

class ComponentLookupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Bell>();
    RegisterType<LoudBell>();
    StartEngine();
  }
};

TEST_F(ComponentLookupTest, ByRecordForReflectedClassesAndByCastForInterfaces) {
  GameObject* tower = world().CreateGameObject("Tower");
  auto* loud = tower->AddComponent<LoudBell>();
  auto* plain = tower->AddComponent<Bell>();
  GameObject* porch = world().CreateGameObject("Porch");
  porch->transform()->SetParent(tower->transform());

  EXPECT_EQ(tower->GetComponent<Transform>(), tower->transform());
  EXPECT_EQ(tower->GetComponent<Component>(), tower->transform());
  EXPECT_EQ(tower->GetComponent<Behaviour>(), loud);
  EXPECT_EQ(tower->GetComponent<Bell>(), loud);  // a subclass's component counts
  EXPECT_EQ(tower->GetComponent<LoudBell>(), loud);
  EXPECT_EQ(tower->GetComponent<QuietBell>(), nullptr);
  EXPECT_EQ(tower->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(tower->GetComponent(Bell::StaticType()), loud);
  ASSERT_NE(tower->GetComponent<Pingable>(), nullptr);
  EXPECT_EQ(tower->GetComponent<Pingable>()->Ping(), 2);

  EXPECT_EQ(tower->GetComponents<Bell>(), (std::vector<Bell*>{loud, plain}));
  EXPECT_EQ(tower->GetComponents<LoudBell>(), (std::vector<LoudBell*>{loud}));
  EXPECT_EQ(tower->GetComponents<Pingable>().size(), 2u);
  EXPECT_EQ(porch->GetComponent<Bell>(), nullptr);
  EXPECT_EQ(porch->GetComponentInParent<Bell>(), loud);
  EXPECT_EQ(tower->GetComponentInChildren<Transform>(), tower->transform());

  EXPECT_EQ(&plain->TypeRecord(), &Bell::StaticType());
  EXPECT_EQ(&loud->TypeRecord(), &LoudBell::StaticType());
  const LoudBell loose;  // belongs to no object: its record is asked of its class
  EXPECT_EQ(&loose.TypeRecord(), &LoudBell::StaticType());
}

}  // namespace
}  // namespace aq::test
