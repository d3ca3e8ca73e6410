/*
 * Forwards a behaviour's timing calls to the scheduler of its game and flags it for keeping or
 * removal. The timing calls reach the game through scene, which must be set before they are used.
 */
#include "engine/Behaviour.h"

#include "engine/Game.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> call) {
  scene->GetGame().scheduler.Invoke(this, name, delay, std::move(call));
}
void Behaviour::CancelInvoke(const std::string& name) { scene->GetGame().scheduler.CancelInvoke(this, name); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return scene->GetGame().scheduler.IsInvoking(this, name);
}
Scheduler::RoutineId Behaviour::StartRoutine(Scheduler::Step step) {
  return scene->GetGame().scheduler.StartRoutine(this, std::move(step));
}
Scheduler::RoutineId Behaviour::Every(float interval, std::function<void()> fn) {
  return scene->GetGame().scheduler.Every(this, interval, std::move(fn));
}
void Behaviour::StopRoutine(Scheduler::RoutineId id) { scene->GetGame().scheduler.StopRoutine(id); }
// Only sets a flag; the move out of the scene happens at the next scene load.
void Behaviour::DontDestroyOnLoad() { keepAlive_ = true; }
void Behaviour::DestroySelf() {
  destroyed_ = true;
  // A root object has no parent and is left standing; only the behaviour itself is then marked.
  if (gameObject && gameObject->Parent()) gameObject->Destroy();
}

}  // namespace engine
