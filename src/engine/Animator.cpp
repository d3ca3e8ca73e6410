/*
 * Samples keyframe tracks and plays a graph of clip states. Advance drives each frame: it takes
 * the transitions that are due, moves time through the current clip while firing the events it
 * passes, then has Apply write the sampled values into the objects. Parameters of all kinds share
 * one float store, where 0 means false or unset. Event handlers may change the state during
 * Advance, so it compares the state name after each batch of events and stops if it differs.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// Times outside the keys hold the nearest end value. With keys (0, 10) and (2, 20), t = 0.5 gives
// u = 0.25 and so 12.5; a stepped track gives 10.
float AnimTrack::Sample(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const bool stepped = property == AnimProperty::Frame || property == AnimProperty::Active;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Strictly less, so where two inner keys share a time, the later one counts from that moment
    // and the value jumps.
    if (t < keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      if (stepped) return a.value;
      const float span = b.time - a.time;
      const float u = span > 0 ? (t - a.time) / span : 1.0f;
      return a.value + (b.value - a.value) * u;
    }
  }
  return keys.back().value;
}

void Animator::AddParameter(const std::string& name, ParamKind kind) { params_[name] = Param{kind, 0.0f}; }
// An undeclared name is created here as a Bool; a declared one keeps its kind, while SetFloat and
// SetTrigger overwrite it.
void Animator::SetBool(const std::string& name, bool value) { params_[name].value = value ? 1.0f : 0.0f; }
void Animator::SetFloat(const std::string& name, float value) {
  Param& p = params_[name];
  p.kind = ParamKind::Float;
  p.value = value;
}
void Animator::SetTrigger(const std::string& name) {
  Param& p = params_[name];
  p.kind = ParamKind::Trigger;
  p.value = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) { params_[name].value = 0.0f; }
bool Animator::GetBool(const std::string& name) const {
  // Looks up without operator[], which would add the name; an unknown parameter reads as false.
  auto it = params_.find(name);
  return it != params_.end() && it->second.value != 0.0f;
}
float Animator::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second.value;
}
bool Animator::IsTriggerSet(const std::string& name) const { return GetBool(name); }

void Animator::AddState(AnimState state) {
  // The name is copied first because the state is moved from on the next line and the name is
  // needed again after it.
  std::string name = state.name;
  states_[name] = std::move(state);
  if (current_.empty()) SetDefaultState(name);
}
void Animator::AddTransition(AnimTransition transition) { transitions_.push_back(std::move(transition)); }
void Animator::SetDefaultState(const std::string& name) {
  current_ = name;
  time_ = 0.0f;
  entered_ = true;
}

// All conditions must hold, so an empty list passes. A parameter never set reads as 0, which
// satisfies IfNot.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const float v = GetFloat(c.param);
    switch (c.mode) {
      case AnimCondition::Mode::If: if (v == 0.0f) return false; break;
      case AnimCondition::Mode::IfNot: if (v != 0.0f) return false; break;
      case AnimCondition::Mode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimCondition::Mode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  if (t.hasExitTime) {
    auto it = states_.find(current_);
    if (it == states_.end() || time_ < it->second.clip.length) return false;
  }
  return true;
}

// Clears only the triggers this transition names; others stay set until a transition that names
// them is taken.
void Animator::ConsumeTriggers(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions) {
    auto it = params_.find(c.param);
    if (it != params_.end() && it->second.kind == ParamKind::Trigger) it->second.value = 0.0f;
  }
}

bool Animator::TryTransition() {
  // Transitions from any state take precedence, as they are the interrupting ones (a race
  // start, exhaustion); a state never re-enters itself through them.
  for (int pass = 0; pass < 2; ++pass) {
    // Within a pass the transition added first wins, so the order of AddTransition calls matters.
    for (const AnimTransition& t : transitions_) {
      const bool any = t.from == "Any";
      if ((pass == 0) != any) continue;
      if (!any && t.from != current_) continue;
      if (any && t.to == current_) continue;
      if (!ConditionsHold(t)) continue;
      ConsumeTriggers(t);
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::Enter(const std::string& state) {
  current_ = state;
  time_ = 0.0f;
  entered_ = true;
}

float Animator::StateSpeed(const AnimState& s) const {
  float v = s.speed * speed;
  if (!s.speedParam.empty()) v *= GetFloat(s.speedParam);
  // Time never runs backwards: a negative product stands still. Speeds 2 and 1.5 with a parameter
  // of 0.5 give 1.5.
  return std::max(0.0f, v);
}

void Animator::Fire(const std::string& name) {
  auto it = handlers_.find(name);
  if (it != handlers_.end() && it->second) {
    it->second();
  } else if (std::find(unhandled_.begin(), unhandled_.end(), name) == unhandled_.end()) {
    unhandled_.push_back(name);
  }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  for (const AnimEvent& e : clip.events) {
    // The range leaves out from and includes to, so an event at 0.5 fires in the step 0.4 to 0.5
    // and not again in 0.5 to 0.6. An event at 0 would never fall in such a range, hence the
    // separate start test.
    const bool atStart = entered_ && e.time <= 0.0f && from <= 0.0f;
    if (atStart || (e.time > from && e.time <= to)) Fire(e.name);
  }
}

void Animator::Advance(float dt) {
  // A hidden animator keeps its time and its set triggers until it is shown again.
  if (!ActiveInHierarchy()) return;
  // A bounded number of transitions per frame keeps a cyclic graph from spinning.
  for (int i = 0; i < 4 && TryTransition(); ++i) {}
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  // A copy, not a reference: a handler can change current_, and a reference would then always
  // compare equal.
  const std::string state = current_;
  const AnimationClip& clip = it->second.clip;
  float remaining = dt * StateSpeed(it->second);
  float from = time_;
  // The lower bound makes every pass use up some time, even for a clip of length 0.
  const float length = std::max(clip.length, 1e-4f);
  // Walk loop by loop so every event passed is fired once per pass, however fast the clip runs.
  for (int guard = 0; guard < 64; ++guard) {
    float to = from + remaining;
    if (clip.loop && to >= length) {
      FireEvents(clip, from, length);
      entered_ = false;
      if (current_ != state) return;  // an event changed the state
      // With length 1, from 0.9 and 0.3 to go, to is 1.2: events up to 1 fire, 0.2 remains, and
      // the next pass runs from 0 to 0.2.
      remaining = to - length;
      from = 0.0f;
      entered_ = true;  // events at time 0 belong to the next pass
      // Landing exactly on the end leaves entered_ set, so events at time 0 fire on the next
      // Advance.
      if (remaining <= 0.0f) { time_ = 0.0f; break; }
      continue;
    }
    // A clip that does not loop stays at its end, which keeps its exit-time condition true.
    if (!clip.loop) to = std::min(to, length);
    FireEvents(clip, from, to);
    entered_ = false;
    if (current_ != state) return;
    time_ = to;
    break;
  }
  Apply(clip, time_);
}

void Animator::Apply(const AnimationClip& clip, float t) {
  for (const AnimTrack& track : clip.tracks) {
    Object* target = track.path.empty() ? this : Find(track.path);
    // A track whose object is not found is skipped and the others still apply.
    if (!target) continue;
    const float v = track.Sample(t);
    switch (track.property) {
      case AnimProperty::PosX: target->position.x = v; break;
      case AnimProperty::PosY: target->position.y = v; break;
      case AnimProperty::Rotation: target->rotation = v; break;
      case AnimProperty::ScaleX: target->scale.x = v; break;
      case AnimProperty::ScaleY: target->scale.y = v; break;
      case AnimProperty::Active: target->SetActive(v >= 0.5f); break;
      // Frame acts on sprite renderers only, Alpha on those and images; on other objects these
      // tracks do nothing.
      case AnimProperty::Frame:
        if (auto* sr = dynamic_cast<SpriteRenderer*>(target)) sr->frame = int(std::lround(v));
        break;
      case AnimProperty::Alpha:
        if (auto* sr = dynamic_cast<SpriteRenderer*>(target)) sr->color.a = v;
        else if (auto* im = dynamic_cast<Image*>(target)) im->color.a = v;
        break;
    }
  }
}

std::unique_ptr<Object> Animator::CloneSelf() const {
  // The copy takes over parameters, graph, current state and time, so it goes on from the same
  // point.
  auto* copy = new Animator(*this);
  // Handlers point at the original's owners; a copy registers its own.
  copy->handlers_.clear();
  copy->unhandled_.clear();
  return std::unique_ptr<Object>(copy);
}

}  // namespace engine
