// The animation state machine: its record of what was fired, states that follow the last
// trigger, and a state graph from scene data with triggers, parameters and exit times.
#include "platform/anim/animator.h"

#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class AnimatorTest : public EngineFixture {
 protected:
  // Takes a whole component object as JSON, braces included, and splices it into the scene as
  // Gorilla's only component. Each test thereby picks its own graph, or none.
  Animator* Boot(const std::string& animatorJson) {
    WriteScene("A", R"([{"name": "Gorilla", "components": [)" + animatorJson + "]}]");
    StartEngine();
    EXPECT_TRUE(engine().Start("A"));
    return world().Find("Gorilla")->GetComponent<Animator>();
  }
};

TEST_F(AnimatorTest, WithoutAGraphTheStateIsTheLastTriggerAndEverythingIsRecorded) {
  Animator* a = Boot(R"({"type": "Animator"})");
  // With no graph there is no transition to wait for, so a trigger becomes the current state
  // within the call itself. That is why no frames are run in this test.
  a->SetTrigger("isWalk");
  a->SetTrigger("isAttack");
  a->SetTrigger("isWalk");
  a->SetInteger("State", 1);
  a->SetInteger("State", 1);  // unchanged: not recorded again
  a->SetBool("Is_Died", true);
  a->SetFloat("Speed", 2.5f);
  EXPECT_EQ(a->currentState, "isWalk");
  EXPECT_EQ(a->lastTrigger, "isWalk");
  EXPECT_FALSE(a->IsTriggerSet("isWalk")) << "used up at once";
  EXPECT_EQ(a->TriggerCount("isWalk"), 2);
  EXPECT_EQ(a->TriggerCount("isAttack"), 1);
  EXPECT_EQ(a->TriggerCount("isIdle"), 0);
  EXPECT_EQ(a->Triggers(), (std::vector<std::string>{"isWalk", "isAttack", "isWalk"}));
  EXPECT_EQ(a->GetInteger("State"), 1);
  EXPECT_TRUE(a->GetBool("Is_Died"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(a->GetInteger("Missing"), 0);

  // The record mixes triggers with parameter changes, so the integer entries are picked out by
  // kind. Two SetInteger calls with the same value must leave one entry.
  int intEntries = 0;
  for (const Animator::Fired& f : a->Record())
    if (f.kind == Animator::FiredKind::Int) ++intEntries;
  EXPECT_EQ(intEntries, 1);

  // Named calls reach it as scene bindings and scripts do.
  const Value arg("isIdle");
  EXPECT_TRUE(a->CallMethod("SetTrigger", &arg));
  EXPECT_EQ(a->currentState, "isIdle");
}

TEST_F(AnimatorTest, AGraphMovesByTriggersParametersAndExitTimes) {
  Animator* a = Boot(R"({"type": "Animator",
    "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Attack", "length": 0.5, "loop": false},
               {"name": "Death", "loop": false}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"mode": "If", "parameter": "isWalk"}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"mode": "If", "parameter": "isIdle"}]},
      {"from": "Any", "to": "Attack", "conditions": [{"mode": "If", "parameter": "isAttack"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Any", "to": "Death", "conditions": [{"mode": "Greater", "parameter": "Hits", "threshold": 2}]}]})");
  EXPECT_EQ(a->currentState, "Idle") << "the first state is the entry";

  a->SetTrigger("isIdle");  // no transition from Idle uses it: it stays set
  Frames(1);
  EXPECT_EQ(a->currentState, "Idle");
  EXPECT_TRUE(a->IsTriggerSet("isIdle"));

  a->SetTrigger("isWalk");
  Frames(1);
  EXPECT_EQ(a->currentState, "Walk");
  EXPECT_FALSE(a->IsTriggerSet("isWalk")) << "the transition used it up";
  // isIdle was already set when Walk was entered, yet that frame ended in Walk. The way back to
  // Idle is taken only in this next frame, without a new SetTrigger call.
  Frames(1);
  EXPECT_EQ(a->currentState, "Idle") << "the waiting trigger fires once its transition is reachable";

  a->SetTrigger("isAttack");
  Frames(1);
  EXPECT_EQ(a->currentState, "Attack");
  Frames(20);  // 1/3 s of a 0.5 s state
  EXPECT_EQ(a->currentState, "Attack");
  // That makes 32 frames in Attack, past the 30 of its 0.5 s length. An exitTime of 1 means one
  // full run of the state, so the move to Idle needs no condition.
  Frames(12);
  EXPECT_EQ(a->currentState, "Idle") << "back to idle once the attack has run";

  // Greater is strict: with a threshold of 2, a value of 2 does not fire the transition and 3
  // does. The transition is from Any, so it can leave Idle.
  a->SetInteger("Hits", 2);
  Frames(1);
  EXPECT_EQ(a->currentState, "Idle");
  a->SetInteger("Hits", 3);
  Frames(1);
  EXPECT_EQ(a->currentState, "Death");
  // Hits stays at 3, so the Any transition to Death still holds in every later frame. An unchanged
  // record size shows that the state is not entered again.
  const std::size_t entries = a->Record().size();
  Frames(5);
  EXPECT_EQ(a->Record().size(), entries) << "a lasting condition does not re-enter the state it leads to";
}

}  // namespace
}  // namespace aq::test
