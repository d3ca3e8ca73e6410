/*
 * Steps a small animation graph by hand and checks its state, the clip events it fires and the
 * pose of its one part. Each test builds a fresh Graph, sets parameters, calls Advance with chosen
 * times, then reads the results. State checks follow an Advance, as that is where a parameter
 * change is expected to take hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

// A two-state graph: Idle <-> Run by a bool, an interrupting trigger to Tired, which
// returns to Idle at its end.
struct Graph {
  Animator anim{"Player"};
  std::vector<std::string> fired;
  SpriteRenderer* leg;

  Graph() {
    leg = anim.Add<SpriteRenderer>("Leg");
    anim.AddParameter("IsRun", ParamKind::Bool);
    anim.AddParameter("Tired", ParamKind::Trigger);
    anim.AddParameter("Speed", ParamKind::Float);
    AnimationClip idle{"idle", 1.0f, true, {}, {}};
    AnimationClip run{"run", 0.5f, true, {{"Leg", AnimProperty::Rotation, {{0, -30}, {0.25f, 30}, {0.5f, -30}}}},
                      {{0.25f, "Stride"}, {0.5f, "Stride"}}};
    AnimationClip tired{"tired", 1.0f, false, {}, {{1.0f, "Recovered"}}};
    anim.AddState({"Idle", idle, 1.0f, ""});
    // The last field names the parameter that scales the clip's rate, so tests that time Run set
    // Speed first.
    anim.AddState({"Run", run, 1.0f, "Speed"});
    anim.AddState({"Tired", tired, 1.0f, ""});
    anim.AddTransition({"Idle", "Run", {{"IsRun", AnimCondition::Mode::If}}});
    anim.AddTransition({"Run", "Idle", {{"IsRun", AnimCondition::Mode::IfNot}}});
    anim.AddTransition({"Any", "Tired", {{"Tired", AnimCondition::Mode::If}}});
    anim.AddTransition({"Tired", "Idle", {}, true});
    // The handlers hold this Graph's address, so it must stay where it was built.
    for (const char* e : {"Stride", "Recovered"}) anim.On(e, [this, e] { fired.push_back(e); });
  }
  int Count(const std::string& e) const { return int(std::count(fired.begin(), fired.end(), e)); }
};

}  // namespace

TEST(Animator, BoolsSelectClipsAndTheSpeedParameterScalesEvents) {
  Graph g;
  g.anim.SetFloat("Speed", 1.0f);
  g.anim.SetBool("IsRun", true);
  // 63 frames make 1.05 s, which passes the strides at 0.25, 0.5, 0.75 and 1.0 s with some slack
  // for rounding.
  for (int i = 0; i < 63; ++i) g.anim.Advance(1.0f / 60.0f);
  EXPECT_EQ(g.anim.CurrentState(), "Run");
  EXPECT_EQ(g.Count("Stride"), 4);  // two per 0.5 s loop, over one second
  g.fired.clear();
  g.anim.SetFloat("Speed", 2.0f);
  // At double speed the clip runs on from 1.05 to 3.15 s, past the eight strides from 1.25 to 3.0
  // s.
  for (int i = 0; i < 63; ++i) g.anim.Advance(1.0f / 60.0f);
  EXPECT_EQ(g.Count("Stride"), 8);
  g.anim.SetBool("IsRun", false);
  g.anim.Advance(0.01f);
  EXPECT_EQ(g.anim.CurrentState(), "Idle");
}

TEST(Animator, EveryEventIsFiredOnceEvenWhenAFrameSpansSeveralLoops) {
  Graph g;
  g.anim.SetFloat("Speed", 1.0f);
  g.anim.SetBool("IsRun", true);
  g.anim.Advance(0.001f);
  g.fired.clear();
  g.anim.Advance(1.0f);  // two whole loops in one step
  EXPECT_EQ(g.Count("Stride"), 4);
}

TEST(Animator, TracksMoveTheParts) {
  Graph g;
  g.anim.SetFloat("Speed", 1.0f);
  g.anim.SetBool("IsRun", true);
  // Halfway between -30 at 0 s and 30 at 0.25 s is 0, provided the step that enters Run also moves
  // its clip.
  g.anim.Advance(0.125f);
  EXPECT_NEAR(g.leg->rotation, 0.0f, 0.5f);
  g.anim.Advance(0.125f);
  EXPECT_NEAR(g.leg->rotation, 30.0f, 0.5f);
}

TEST(Animator, TriggersInterruptStayUntilUsedAndExitTimeReturns) {
  Graph g;
  g.anim.SetTrigger("Tired");
  g.anim.Advance(0.1f);
  EXPECT_EQ(g.anim.CurrentState(), "Tired");
  EXPECT_FALSE(g.anim.IsTriggerSet("Tired"));
  // 0.1 + 0.95 = 1.05 s passes the event at the clip's end; the next short step takes the exit.
  g.anim.Advance(0.95f);
  EXPECT_EQ(g.Count("Recovered"), 1);
  g.anim.Advance(0.01f);
  EXPECT_EQ(g.anim.CurrentState(), "Idle");
}

TEST(Animator, ACopyKeepsTheGraphButNotTheHandlers) {
  Graph g;
  auto copy = g.anim.Clone();
  auto* a = dynamic_cast<Animator*>(copy.get());
  ASSERT_NE(a, nullptr);
  a->SetFloat("Speed", 1.0f);
  a->SetBool("IsRun", true);
  // Only the stride at 0.25 s is passed. A handler kept by the copy would have written to g.fired.
  a->Advance(0.3f);
  EXPECT_EQ(a->CurrentState(), "Run");
  EXPECT_TRUE(g.fired.empty());
  EXPECT_EQ(a->UnhandledEvents(), std::vector<std::string>{"Stride"});
  EXPECT_NE(a->Find("Leg"), nullptr);
}
