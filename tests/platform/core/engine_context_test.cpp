// The engine context: installed for a scope, nested last in first out, no fallback world
// or store, and nothing left pointing at an engine that is gone.
#include <gtest/gtest.h>

#include <memory>

#include "app/register_all_types.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/store/active_store.h"

namespace aq::test {
namespace {

// Records which world was current when its object went away.
class TeardownWitness : public Behaviour {
  // The pointer is static because the component is already gone when the test reads it. It shows
  // under which engine's context the teardown ran.
  AQ_COMPONENT(TeardownWitness)
  static inline World* sawWorld = nullptr;
  void OnDestroy() override { sawWorld = World::CurrentOrNull(); }
};
AQ_DEFINE_TYPE(TeardownWitness, Behaviour)
void TeardownWitness::Reflect(TypeBuilder<TeardownWitness>&) {}

class EngineContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    // The sink is shared between tests, so old lines must go before OrderErrorLogged scans it.
    LogSink::Clear();
    RegisterAllTypes();
    RegisterType<TeardownWitness>();
  }
  void TearDown() override { LogSink::SetEcho(true); }
  static std::unique_ptr<Engine> NewEngine(std::uint32_t seed = 1) {
    EngineOptions o;
    o.inMemoryStore = true;
    o.seed = seed;
    return std::make_unique<Engine>(o);
  }
  // Matches on the words "reverse order" in an error line, so rewording the engine's message
  // breaks both tests that use this.
  static bool OrderErrorLogged() {
    for (const LogLine& l : LogSink::Lines())
      if (l.isError && l.text.find("reverse order") != std::string::npos) return true;
    return false;
  }
};

TEST_F(EngineContextTest, EnginesNestAndTheAccessorsFollowTheInnermost) {
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  EXPECT_EQ(ActiveStoreOrNull(), nullptr);
  auto outer = NewEngine();
  {
    auto inner = NewEngine();
    EXPECT_EQ(World::CurrentOrNull(), &inner->world());
    EXPECT_EQ(ActiveStoreOrNull(), &inner->store());
    EXPECT_EQ(Engine::Current(), inner.get());
  }
  EXPECT_EQ(World::CurrentOrNull(), &outer->world());
  EXPECT_EQ(ActiveStoreOrNull(), &outer->store());
  // The inner engine has already ended, so this is the proper order and no order error may be
  // logged.
  outer.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  EXPECT_EQ(ActiveStoreOrNull(), nullptr);
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(OrderErrorLogged());
}

TEST_F(EngineContextTest, EndingOutOfOrderIsReportedAndLeavesNothingDangling) {
  struct Case {
    const char* name;
    bool replaceByAssignment;  // engine = make_unique<Engine>() over a live one
  };
  for (const Case c : {Case{"destroyed in creation order", false}, Case{"replaced", true}}) {
    SCOPED_TRACE(c.name);
    // Without this, the order error of the first case would satisfy the check in the second.
    LogSink::Clear();
    auto first = NewEngine();
    first->world().CreateGameObject("old")->AddComponent<TeardownWitness>();
    World* firstWorld = &first->world();
    std::unique_ptr<Engine> second;
    // Both branches leave second owning the newer engine with the older one gone, so the checks
    // below serve both. With assignment, make_unique finishes first and only then does the
    // unique_ptr delete its old engine.
    if (c.replaceByAssignment) {
      first = NewEngine();  // the new engine starts before the old one ends
      second = std::move(first);
    } else {
      second = NewEngine();
      first.reset();
    }
    EXPECT_EQ(TeardownWitness::sawWorld, firstWorld) << "the old engine tears down in its own context";
    EXPECT_EQ(World::CurrentOrNull(), &second->world());
    EXPECT_EQ(ActiveStoreOrNull(), &second->store()) << "the newer engine's store stays active";
    // Written through the global accessor and read back through the engine, which proves that both
    // reach the same store.
    ActiveStore().SetInt("k", 7);
    EXPECT_EQ(second->store().GetInt("k"), 7);
    EXPECT_TRUE(OrderErrorLogged());
    second.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
  }
}

TEST_F(EngineContextTest, EachEngineDrawsFromItsOwnSeededRandomSource) {
  auto a = NewEngine(42);
  // Declarators are evaluated left to right, so these are draws one and two of seed 42.
  const int first = Random::Range(0, 1000000), second = Random::Range(0, 1000000);
  a.reset();
  auto b = NewEngine(42);
  EXPECT_EQ(Random::Range(0, 1000000), first);
  {
    auto other = NewEngine(7);  // its draws leave b's stream alone
    (void)Random::Range(0, 10);
  }
  // Had the inner engine shared or advanced b's generator, this would no longer be the second draw
  // of seed 42.
  EXPECT_EQ(Random::Range(0, 1000000), second);
}

TEST_F(EngineContextTest, ScopesInstallAContextOfTheirOwn) {
  LogBook book;
  book.SetEcho(false);
  EngineContext ctx;
  ctx.log = &book;
  {
    ContextScope scope(ctx);
    EXPECT_TRUE(scope.IsCurrent());
    Log("inside");
    // The installed context is the one the scope exposes, so the comparison is with that and not
    // with ctx.
    EXPECT_EQ(CurrentContext(), &scope.context());
  }
  EXPECT_EQ(CurrentContext(), nullptr);
  ASSERT_EQ(book.Lines().size(), 1u);
  EXPECT_FALSE(LogSink::Contains("inside")) << "the line went to the scope's book";
}

using EngineContextDeathTest = EngineContextTest;
// googletest runs suites whose names end in DeathTest before the others; the alias gains that
// order while keeping the fixture.
TEST_F(EngineContextDeathTest, NoWorldOrStoreWithoutAContext) {
  // This style runs the test binary afresh for the dying statement instead of going on from a bare
  // fork, so threads in the parent do not matter.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)World::Current(), "No world");
  EXPECT_DEATH((void)ActiveStore(), "No store");
}

}  // namespace
}  // namespace aq::test
