#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Object.h"

namespace engine {

enum class ParamKind { Bool, Trigger, Float };

struct AnimCondition {
  enum class Mode { If, IfNot, Greater, Less };  // If on a trigger: the trigger is set
  std::string param;
  Mode mode = Mode::If;
  float threshold = 0.0f;
};

struct AnimTransition {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;  // also wait for the current clip to reach its end
};

struct AnimState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
  std::string speedParam;  // float parameter that multiplies the speed; "" = none
};

// Plays a state graph of clips over the objects below it. Clip events call the
// handlers registered by name, during the animation step of the frame.
class Animator : public Object {
public:
  using Object::Object;

  void AddParameter(const std::string& name, ParamKind kind);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;

  void AddState(AnimState state);
  void AddTransition(AnimTransition transition);
  void SetDefaultState(const std::string& name);
  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return time_; }
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }

  void On(const std::string& event, std::function<void()> handler) { handlers_[event] = std::move(handler); }
  // Events that no handler took, for tests of the scene data.
  const std::vector<std::string>& UnhandledEvents() const { return unhandled_; }

  // Advances the graph by dt seconds (already scaled by game time).
  void Advance(float dt);
  float speed = 1.0f;

protected:
  std::unique_ptr<Object> CloneSelf() const override;

private:
  struct Param {
    ParamKind kind = ParamKind::Bool;
    float value = 0.0f;
  };
  bool ConditionsHold(const AnimTransition& t) const;
  void ConsumeTriggers(const AnimTransition& t);
  bool TryTransition();
  void Enter(const std::string& state);
  void FireEvents(const AnimationClip& clip, float from, float to);
  void Fire(const std::string& name);
  void Apply(const AnimationClip& clip, float t);
  float StateSpeed(const AnimState& s) const;

  std::map<std::string, Param> params_;
  std::map<std::string, AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::unordered_map<std::string, std::function<void()>> handlers_;
  std::vector<std::string> unhandled_;
  std::string current_;
  float time_ = 0.0f;
  bool entered_ = false;  // events at time 0 of a fresh state are still due
};

}  // namespace engine
