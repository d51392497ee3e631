// Members that scripts and scene data reach by name, statics included.
#include "platform/store/active_store.h"
#include "progress/preferences.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Looks up types and members by name, as scripts and scene data do, and then uses the field
// entries of Preferences to move values in and out. A FieldInfo hands a member out through write,
// takes one in through read, and yields a referenced object through refAt. The engine is started
// before each test.
class ReflectedMembersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
};

TEST_F(ReflectedMembersTest, StaticsGettersAndHandlesAreReachableByName) {
  struct Case {
    const char* type;
    const char* member;
  };
  const Case cases[] = {
      {"Preferences", "Instance"},    {"Preferences", "_instance"},       {"Preferences", "Level"},
      {"Preferences", "Coins"},       {"Preferences", "LevelUnlock"},     {"LoadGameScript", "_async"},
      {"AD_Wrapper", "instance"},     {"RemoteConfigHandler", "Instance"}, {"KestrelAdsManager", "_instance"},
  };
  for (const Case& c : cases) {
    const TypeInfo* t = TypeRegistry::Find(c.type);
    // The assertion ends the test at an unknown type, before the next line would follow a null
    // pointer.
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_NE(t->FindField(c.member), nullptr) << c.type << "." << c.member;
  }
}

TEST_F(ReflectedMembersTest, PreferencesPropertiesReadTheRecordAndSaveWhenSet) {
  ActiveStore().SetInt("coin", 40);
  const TypeInfo& t = Preferences::StaticType();
  auto record = Preferences::Instance();
  // The two calls are named from the data's side: write turns the member into a Value, and read
  // stores a Value in the member.
  EXPECT_EQ(t.FindField("Coins")->write(record.get()).AsInt(), 40);
  ReadContext ctx;
  ASSERT_TRUE(t.FindField("Coins")->read(record.get(), Value(540), ctx)) << ctx.error;
  EXPECT_EQ(ActiveStore().GetInt("coin"), 540) << "the setter saves";
  ASSERT_TRUE(t.FindField("Level")->read(record.get(), Value(7), ctx));
  EXPECT_EQ(record->Level(), 7);

  const FieldInfo* instance = t.FindField("Instance");
  ASSERT_TRUE(instance->refAt);
  // A static member needs no owner, so the object passed is null.
  auto* fresh = dynamic_cast<Preferences*>(instance->refAt(nullptr, 0));
  ASSERT_NE(fresh, nullptr);
  // Level was set to 7 on the first record, yet the new one says 1, while Coins is 540 in both
  // because it comes from the store.
  EXPECT_EQ(fresh->Level(), 1) << "every access makes a fresh record";
  EXPECT_EQ(fresh->Coins(), 540);
  EXPECT_FALSE(instance->read(nullptr, Value(), ctx)) << "Instance is read-only";
}

}  // namespace
}  // namespace aq::test
