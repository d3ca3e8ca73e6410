#pragma once
#include <functional>
#include <string>

#include "engine/Scheduler.h"

namespace engine {

class Object;
class Scene;

// Game logic attached to an object of a scene: a manager. Awake runs for every
// behaviour of a freshly loaded scene before any Start (one added later wakes and starts
// before its first Update); Update runs every frame while the object is shown; OnDestroy
// runs when the scene unloads or the object goes.
class Behaviour {
public:
  virtual ~Behaviour() = default;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDestroy() {}

  Object* gameObject = nullptr;
  Scene* scene = nullptr;
  bool enabled = true;

  // Delayed calls and routines owned by this behaviour.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  Scheduler::RoutineId StartRoutine(Scheduler::Step step);
  Scheduler::RoutineId Every(float interval, std::function<void()> fn);
  void StopRoutine(Scheduler::RoutineId id);
  // Keeps this behaviour and its object alive across scene loads.
  void DontDestroyOnLoad();
  // Removes this behaviour (and its object) at the end of the frame.
  void DestroySelf();
  bool IsDestroyed() const { return destroyed_; }

private:
  friend class Game;
  friend class Scene;
  bool destroyed_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool keepAlive_ = false;
};

}  // namespace engine
