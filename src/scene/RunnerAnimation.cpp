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
using run::Gait;
using run::RunnerPace;

constexpr float kTau = 6.28318530718f;
constexpr float kDeg = 3.14159265359f / 180.0f;

// Joint angles of the rig in degrees (positive turns a limb forward; the runner faces
// right, so a negative body angle leans it forward), the hip's drop below its rest place
// in world units and how far each leg is folded (1 = straight).
struct Pose {
  float hipY = 0, body = 0, head = 0, armFront = 0, armBack = 0, legFront = 0, legBack = 0, footFront = 0,
        footBack = 0, legFrontLength = 1, legBackLength = 1;
};

struct Joint {
  const char* part;
  AnimProperty property;
  float Pose::*value;
};

const Joint kJoints[] = {
    {"PlayerHip", AnimProperty::PosY, &Pose::hipY},
    {"PlayerBody", AnimProperty::Rotation, &Pose::body},
    {"PlayerHead", AnimProperty::Rotation, &Pose::head},
    {"PlayerArmFront", AnimProperty::Rotation, &Pose::armFront},
    {"PlayerArmBack", AnimProperty::Rotation, &Pose::armBack},
    {"PlayerLegFront", AnimProperty::Rotation, &Pose::legFront},
    {"PlayerLegBack", AnimProperty::Rotation, &Pose::legBack},
    {"PlayerLegFront", AnimProperty::ScaleY, &Pose::legFrontLength},
    {"PlayerLegBack", AnimProperty::ScaleY, &Pose::legBackLength},
    {"PlayerFootFront", AnimProperty::Rotation, &Pose::footFront},
    {"PlayerFootBack", AnimProperty::Rotation, &Pose::footBack},
};

using PoseKeys = std::vector<std::pair<float, Pose>>;  // (time in seconds, pose)

// "PlayerHip/PlayerBody" for the part named "PlayerBody" below the animator; "" when absent.
std::string PathTo(const engine::Object& root, const std::string& name, const std::string& prefix = "") {
  for (const auto& child : root.Children()) {
    const std::string path = prefix.empty() ? child->Name() : prefix + "/" + child->Name();
    if (child->Name() == name) return path;
    if (std::string below = PathTo(*child, name, path); !below.empty()) return below;
  }
  return "";
}

// Where the rig's parts are and where they rest, read once from the rig.
struct RigTargets {
  std::vector<std::string> paths;  // per joint
  std::vector<float> rest;         // per joint: the value a pose's zero stands for

  explicit RigTargets(engine::Animator& player) {
    for (const Joint& j : kJoints) {
      paths.push_back(PathTo(player, j.part));
      const engine::Object* part = player.Find(paths.back());
      rest.push_back(part && j.property == AnimProperty::PosY ? part->position.y : 0.0f);
    }
  }
};

// Every clip drives every joint, so no clip inherits a stale limb from the one before.
AnimationClip MakeClip(const RigTargets& rig, const std::string& name, float length, bool loop, const PoseKeys& keys,
                       std::vector<engine::AnimEvent> events) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  for (size_t i = 0; i < std::size(kJoints); ++i) {
    if (rig.paths[i].empty()) continue;
    engine::AnimTrack track;
    track.path = rig.paths[i];
    track.property = kJoints[i].property;
    for (const auto& [time, pose] : keys) track.keys.push_back({time, rig.rest[i] + pose.*kJoints[i].value});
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

float Frac(float v) { return v - std::floor(v); }

// The sole's angle to the belt over one leg's own cycle (phase 0 at its strike, stance
// to 0.5, then the swing): heel first, flat while planted, toe pushing off, then swung
// through toe down and lifted for the next strike.
float SoleAngle(float phase) {
  if (phase < 0.1f) return 8.0f * (1.0f - phase / 0.1f);
  if (phase < 0.38f) return 0.0f;
  if (phase < 0.5f) return -12.0f * (phase - 0.38f) / 0.12f;
  if (phase < 0.75f) return -12.0f + 2.0f * (phase - 0.5f) / 0.25f;
  return -10.0f + 18.0f * (phase - 0.75f) / 0.25f;
}

// How much a leg is folded over its cycle: straight while planted, most folded halfway
// through the swing.
float LegLength(const Gait& g, float phase) {
  if (phase < 0.5f) return 1.0f;
  return 1.0f - g.fold * std::sin(kTau * 0.5f * (phase - 0.5f) / 0.5f);
}

// One stride cycle of a rig without knees: the front foot strikes at a quarter, the back
// foot at three quarters; the hip sinks with the planted leg's angle so that foot stays
// on the belt, and the swinging leg folds to clear it.
Pose RunPose(const Gait& g, float legLength, float u) {
  const float s = std::sin(kTau * u);
  const float frontPhase = Frac(u - 0.25f), backPhase = Frac(u - 0.75f);
  Pose p;
  p.legFront = g.legSwing * s;
  p.legBack = -g.legSwing * s;
  const float planted = frontPhase < 0.5f ? p.legFront : p.legBack;
  p.hipY = -legLength * (1.0f - std::cos(planted * kDeg));
  p.legFrontLength = LegLength(g, frontPhase);
  p.legBackLength = LegLength(g, backPhase);
  p.footFront = SoleAngle(frontPhase) - p.legFront;
  p.footBack = SoleAngle(backPhase) - p.legBack;
  p.body = g.lean + 1.5f * std::sin(2.0f * kTau * u);
  p.head = -0.6f * g.lean;  // the eyes stay on the way ahead
  p.armFront = -g.armSwing * s;
  p.armBack = g.armSwing * s;
  return p;
}

AnimationClip RunClip(const RigTargets& rig, const std::string& name, const Gait& g, float legLength,
                      const char* strideEvent, const char* fastEvent, bool dust) {
  const float quarter = g.cycle / float(RunnerPace::kStridesPerCycle * 2);
  std::vector<engine::AnimEvent> events{{0.0f, fastEvent}, {0.0f, "RunHand"}};
  for (float strike : {quarter, 3.0f * quarter}) {
    events.push_back({strike, strideEvent});
    events.push_back({strike, "FootSound"});
    if (dust) events.push_back({strike, "FootDust"});
  }
  return MakeClip(rig, name, g.cycle, true,
                  SampleCycle(g.cycle, 24, [&](float u) { return RunPose(g, legLength, u); }), std::move(events));
}

AnimationClip IdleClip(const RigTargets& rig) {
  const float len = RunnerPace::kIdleCycle;
  auto breathe = [](float u) {
    Pose p;
    const float s = std::sin(kTau * u);
    p.hipY = -0.008f * (s + 1.0f);
    p.body = -1.5f * s;
    p.head = 1.5f * s;
    p.armFront = 6.0f + 3.0f * s;
    p.armBack = -4.0f - 3.0f * s;
    p.legFront = 2.0f;
    p.legBack = -2.0f;
    p.footFront = -2.0f;
    p.footBack = 2.0f;
    return p;
  };
  return MakeClip(rig, "Idle", len, true, SampleCycle(len, 8, breathe), {{0.0f, "IsFastOff"}, {0.0f, "RunHand"}});
}

AnimationClip ReadyClip(const RigTargets& rig) {
  const float len = RunnerPace::kReadyClip;
  Pose crouch;
  crouch.hipY = -0.1f;
  crouch.body = -28.0f;
  crouch.head = 18.0f;
  crouch.legFront = 22.0f;
  crouch.legBack = -26.0f;
  crouch.footFront = -22.0f;
  crouch.footBack = 26.0f;
  crouch.legFrontLength = 0.85f;
  crouch.armFront = -45.0f;
  crouch.armBack = 40.0f;
  Pose set = crouch;
  set.hipY = -0.06f;
  set.body = -34.0f;
  // The launch whooshes as the race starts.
  return MakeClip(rig, "Ready", len, false, {{0.0f, Pose{}}, {0.45f, crouch}, {len - 0.25f, crouch}, {len, set}},
                  {{0.0f, "IsFastOff"}, {0.0f, "ReadyHand"}, {len, "SumSound"}, {len, "ReadyToRun"}});
}

AnimationClip OutOfHpClip(const RigTargets& rig) {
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
    p.footFront = -8.0f;
    p.footBack = 4.0f;
    return p;
  };
  PoseKeys keys{{0.0f, Pose{}}, {0.3f, bent(0)}};
  for (float t = 0.55f; t < len - 0.5f; t += 0.25f) keys.emplace_back(t, bent(keys.size() % 2 ? 1.0f : 0.0f));
  keys.emplace_back(len - 0.5f, bent(0));
  keys.emplace_back(len, Pose{});
  return MakeClip(rig, "OutOfHp", len, false, keys,
                  {{0.0f, "IsFastOff"}, {0.0f, "RecoverHand"}, {len, "IsRecoveringFalse"}});
}

AnimationClip WinClip(const RigTargets& rig) {
  const float len = RunnerPace::kWinCycle;
  auto cheer = [](float u) {
    Pose p;
    const float jump = std::sin(0.5f * kTau * u);
    p.hipY = 0.16f * jump * jump;
    p.body = 4.0f;
    p.head = 8.0f;
    // A fist punched forward at each hop, the other arm thrown up behind the head.
    p.armFront = 30.0f + 30.0f * jump;
    p.armBack = 155.0f + 10.0f * jump;
    p.legFront = 10.0f * jump;
    p.legBack = -10.0f * jump;
    p.legFrontLength = 1.0f - 0.12f * jump;
    p.footFront = -10.0f * jump;
    p.footBack = 10.0f * jump;
    return p;
  };
  return MakeClip(rig, "Win", len, true, SampleCycle(len, 8, cheer), {{0.0f, "IsFastOff"}, {0.0f, "RunHand"}});
}

AnimationClip LoseClip(const RigTargets& rig) {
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
  return MakeClip(rig, "Lose", len, true, SampleCycle(len, 8, slump), {{0.0f, "IsFastOff"}, {0.0f, "LoseHand"}});
}

AnimState State(AnimationClip clip, const char* speedParam = "") {
  AnimState s;
  s.name = clip.name;
  s.clip = std::move(clip);
  s.speedParam = speedParam;
  return s;
}

AnimCondition When(const char* param) { return AnimCondition{param, AnimCondition::Mode::If, 0.0f}; }

void AddParameters(engine::Animator& player) {
  for (const char* b : {"IsIdle", "IsSlowRun", "IsFastRun", "IsSuperFastRun"}) player.AddParameter(b, engine::ParamKind::Bool);
  for (const char* t : {"IsReady", "OutOfHp", "Win", "Lose", "ResetToIdle"})
    player.AddParameter(t, engine::ParamKind::Trigger);
  for (const char* f : {"SlowRunSpeed", "FastRunSpeed"}) player.AddParameter(f, engine::ParamKind::Float);
}

void AddTransitions(engine::Animator& player) {
  // The race start and its result interrupt whatever plays.
  player.AddTransition({"Any", "Ready", {When("IsReady")}, false});
  player.AddTransition({"Any", "Win", {When("Win")}, false});
  player.AddTransition({"Any", "Lose", {When("Lose")}, false});
  // Collecting a race's result puts the runner back on its feet, whatever it showed.
  player.AddTransition({"Any", "Idle", {When("ResetToIdle")}, false});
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

}  // namespace

void AddRunnerGraph(engine::Animator& player, float legLength) {
  AddParameters(player);
  const RigTargets rig(player);
  player.AddState(State(IdleClip(rig)));
  player.AddState(State(RunClip(rig, "SlowRun", RunnerPace::kJog, legLength, "AddDistanceSlowRun", "IsFastOff", false),
                        "SlowRunSpeed"));
  player.AddState(State(RunClip(rig, "FastRun", RunnerPace::kSprint, legLength, "AddDistanceFastRun", "IsFastOn", true),
                        "FastRunSpeed"));
  player.AddState(State(RunClip(rig, "SuperFastRun", RunnerPace::kSuperSprint, legLength, "AddDistanceSuperRun",
                                "IsFastOn", true),
                        "FastRunSpeed"));
  player.AddState(State(ReadyClip(rig)));
  player.AddState(State(OutOfHpClip(rig)));
  player.AddState(State(WinClip(rig)));
  player.AddState(State(LoseClip(rig)));
  player.SetDefaultState("Idle");
  AddTransitions(player);
}

}  // namespace scene
