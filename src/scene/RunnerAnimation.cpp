#include "scene/RunnerAnimation.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run/RunnerPace.h"

namespace scene {

namespace {

using engine::AnimCondition;
using engine::AnimProperty;
using engine::AnimState;
using engine::AnimTransition;
using engine::AnimationClip;
using run::RunnerPace;

constexpr float kTau = 6.28318530718f;

// Joint angles of the rig in degrees (positive turns forward, the runner faces right)
// and the hip's height above its rest place in world units.
struct Pose {
  float hipY = 0, body = 0, head = 0, armFront = 0, armBack = 0, legFront = 0, legBack = 0, footFront = 0,
        footBack = 0;
};

struct Joint {
  const char* path;
  AnimProperty property;
  float Pose::*value;
};

const Joint kJoints[] = {
    {"PlayerHip", AnimProperty::PosY, &Pose::hipY},
    {"PlayerHip/PlayerBody", AnimProperty::Rotation, &Pose::body},
    {"PlayerHip/PlayerBody/PlayerHead", AnimProperty::Rotation, &Pose::head},
    {"PlayerHip/PlayerBody/PlayerArmFront", AnimProperty::Rotation, &Pose::armFront},
    {"PlayerHip/PlayerBody/PlayerArmBack", AnimProperty::Rotation, &Pose::armBack},
    {"PlayerHip/PlayerLegFront", AnimProperty::Rotation, &Pose::legFront},
    {"PlayerHip/PlayerLegBack", AnimProperty::Rotation, &Pose::legBack},
    {"PlayerHip/PlayerLegFront/PlayerFootFront", AnimProperty::Rotation, &Pose::footFront},
    {"PlayerHip/PlayerLegBack/PlayerFootBack", AnimProperty::Rotation, &Pose::footBack},
};

using PoseKeys = std::vector<std::pair<float, Pose>>;  // (time in seconds, pose)

// Every clip drives every joint, so no clip inherits a stale limb from the one before.
AnimationClip MakeClip(const std::string& name, float length, bool loop, const PoseKeys& keys,
                       std::vector<engine::AnimEvent> events) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  for (const Joint& j : kJoints) {
    engine::AnimTrack track;
    track.path = j.path;
    track.property = j.property;
    for (const auto& [time, pose] : keys) track.keys.push_back({time, pose.*j.value});
    clip.tracks.push_back(std::move(track));
  }
  clip.events = std::move(events);
  return clip;
}

// A looping clip sampled from a pose that changes over the cycle (u from 0 to 1).
PoseKeys SampleCycle(float length, int samples, const std::function<Pose(float)>& at) {
  PoseKeys keys;
  for (int i = 0; i <= samples; ++i) {
    const float u = float(i) / float(samples);
    keys.emplace_back(u * length, at(u));
  }
  return keys;
}

struct Gait {
  float cycle, legSwing, armSwing, lean, bob;
};

// One stride cycle: the front foot strikes at a quarter of it, the back foot at three
// quarters; the hip is lowest at each strike.
Pose RunPose(const Gait& g, float u) {
  const float s = std::sin(kTau * u);
  Pose p;
  p.hipY = g.bob * 0.5f * (std::cos(2.0f * kTau * u) + 1.0f);
  p.body = g.lean + 1.5f * std::sin(2.0f * kTau * u);
  p.head = -0.4f * g.lean;
  p.legFront = g.legSwing * s;
  p.legBack = -g.legSwing * s;
  p.footFront = -0.5f * p.legFront;
  p.footBack = -0.5f * p.legBack;
  p.armFront = -g.armSwing * s;
  p.armBack = g.armSwing * s;
  return p;
}

AnimationClip RunClip(const std::string& name, const Gait& g, const char* strideEvent, const char* fastEvent) {
  const float quarter = g.cycle / float(RunnerPace::kStridesPerCycle * 2);
  return MakeClip(name, g.cycle, true, SampleCycle(g.cycle, 16, [&](float u) { return RunPose(g, u); }),
                  {{0.0f, fastEvent}, {0.0f, "RunHand"}, {quarter, strideEvent}, {3.0f * quarter, strideEvent}});
}

AnimationClip IdleClip() {
  const float len = RunnerPace::kIdleCycle;
  auto breathe = [](float u) {
    Pose p;
    const float s = std::sin(kTau * u);
    p.hipY = -0.008f * (s + 1.0f);
    p.body = -1.5f * s;
    p.head = 1.0f * s;
    p.armFront = 4.0f + 3.0f * s;
    p.armBack = -2.0f - 3.0f * s;
    return p;
  };
  return MakeClip("Idle", len, true, SampleCycle(len, 8, breathe), {{0.0f, "IsFastOff"}, {0.0f, "RunHand"}});
}

AnimationClip ReadyClip() {
  const float len = RunnerPace::kReadyClip;
  Pose crouch;
  crouch.hipY = -0.1f;
  crouch.body = -28.0f;
  crouch.head = 18.0f;
  crouch.legFront = 22.0f;
  crouch.legBack = -26.0f;
  crouch.footFront = -12.0f;
  crouch.footBack = 14.0f;
  crouch.armFront = -45.0f;
  crouch.armBack = 40.0f;
  Pose set = crouch;
  set.hipY = -0.06f;
  set.body = -34.0f;
  return MakeClip("Ready", len, false, {{0.0f, Pose{}}, {0.45f, crouch}, {len - 0.25f, crouch}, {len, set}},
                  {{0.0f, "IsFastOff"}, {0.0f, "ReadyHand"}, {len, "ReadyToRun"}});
}

AnimationClip OutOfHpClip() {
  const float len = RunnerPace::kOutOfHpClip;
  // Bent over with the hands on the knees, panting, then standing up again.
  auto bent = [](float pant) {
    Pose p;
    p.hipY = -0.07f - 0.015f * pant;
    p.body = -42.0f - 3.0f * pant;
    p.head = 24.0f;
    p.armFront = 48.0f;
    p.armBack = 42.0f;
    p.legFront = 8.0f;
    p.legBack = -4.0f;
    return p;
  };
  PoseKeys keys{{0.0f, Pose{}}, {0.3f, bent(0)}};
  for (float t = 0.55f; t < len - 0.5f; t += 0.25f) keys.emplace_back(t, bent(keys.size() % 2 ? 1.0f : 0.0f));
  keys.emplace_back(len - 0.5f, bent(0));
  keys.emplace_back(len, Pose{});
  return MakeClip("OutOfHp", len, false, keys, {{0.0f, "IsFastOff"}, {0.0f, "RecoverHand"}, {len, "IsRecoveringFalse"}});
}

AnimationClip WinClip() {
  const float len = RunnerPace::kWinCycle;
  auto cheer = [](float u) {
    Pose p;
    const float jump = std::sin(0.5f * kTau * u);
    p.hipY = 0.16f * jump * jump;
    p.body = 4.0f;
    p.head = 8.0f;
    p.armFront = 150.0f + 10.0f * jump;
    p.armBack = 140.0f + 10.0f * jump;
    p.legFront = 10.0f * jump;
    p.legBack = -10.0f * jump;
    return p;
  };
  return MakeClip("Win", len, true, SampleCycle(len, 8, cheer), {{0.0f, "IsFastOff"}, {0.0f, "RunHand"}});
}

AnimationClip LoseClip() {
  const float len = RunnerPace::kLoseCycle;
  auto slump = [](float u) {
    Pose p;
    const float s = std::sin(kTau * u);
    p.hipY = -0.04f;
    p.body = -18.0f + 2.0f * s;
    p.head = -16.0f;
    p.armFront = -4.0f + 2.0f * s;
    p.armBack = -6.0f - 2.0f * s;
    return p;
  };
  return MakeClip("Lose", len, true, SampleCycle(len, 8, slump), {{0.0f, "IsFastOff"}, {0.0f, "LoseHand"}});
}

AnimState State(AnimationClip clip, const char* speedParam = "") {
  AnimState s;
  s.name = clip.name;
  s.clip = std::move(clip);
  s.speedParam = speedParam;
  return s;
}

AnimCondition When(const char* param) { return AnimCondition{param, AnimCondition::Mode::If, 0.0f}; }

}  // namespace

void AddRunnerGraph(engine::Animator& player) {
  for (const char* b : {"IsIdle", "IsSlowRun", "IsFastRun", "IsSuperFastRun"}) player.AddParameter(b, engine::ParamKind::Bool);
  for (const char* t : {"IsReady", "OutOfHp", "Win", "Lose"}) player.AddParameter(t, engine::ParamKind::Trigger);
  for (const char* f : {"SlowRunSpeed", "FastRunSpeed"}) player.AddParameter(f, engine::ParamKind::Float);

  const Gait jog{RunnerPace::kSlowRunCycle, 28.0f, 34.0f, -6.0f, 0.025f};
  const Gait sprint{RunnerPace::kFastRunCycle, 40.0f, 50.0f, -12.0f, 0.04f};
  const Gait superSprint{RunnerPace::kSuperFastRunCycle, 48.0f, 62.0f, -18.0f, 0.05f};
  player.AddState(State(IdleClip()));
  player.AddState(State(RunClip("SlowRun", jog, "AddDistanceSlowRun", "IsFastOff"), "SlowRunSpeed"));
  player.AddState(State(RunClip("FastRun", sprint, "AddDistanceFastRun", "IsFastOn"), "FastRunSpeed"));
  player.AddState(State(RunClip("SuperFastRun", superSprint, "AddDistanceSuperRun", "IsFastOn"), "FastRunSpeed"));
  player.AddState(State(ReadyClip()));
  player.AddState(State(OutOfHpClip()));
  player.AddState(State(WinClip()));
  player.AddState(State(LoseClip()));
  player.SetDefaultState("Idle");

  // The race start and its result interrupt whatever plays.
  player.AddTransition({"Any", "Ready", {When("IsReady")}, false});
  player.AddTransition({"Any", "Win", {When("Win")}, false});
  player.AddTransition({"Any", "Lose", {When("Lose")}, false});
  // Exhaustion interrupts everything but the getting-ready clip, whose end starts the race.
  const char* const interruptible[] = {"Idle", "SlowRun", "FastRun", "SuperFastRun", "Win", "Lose"};
  for (const char* from : interruptible) player.AddTransition({from, "OutOfHp", {When("OutOfHp")}, false});

  // The look follows the one bool that is set. The getting-ready and out-of-stamina clips
  // always play to their end, so their closing events are never skipped.
  const std::pair<const char*, const char*> looks[] = {
      {"IsIdle", "Idle"}, {"IsSlowRun", "SlowRun"}, {"IsFastRun", "FastRun"}, {"IsSuperFastRun", "SuperFastRun"}};
  for (const char* from : interruptible)
    for (const auto& [flag, to] : looks)
      if (std::string(from) != to) player.AddTransition({from, to, {When(flag)}, false});
  for (const char* from : {"Ready", "OutOfHp"})
    for (const auto& [flag, to] : looks) player.AddTransition({from, to, {When(flag)}, true});
}

}  // namespace scene
