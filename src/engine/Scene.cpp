/*
 * Owns a scene's two object trees and its behaviours, and takes them down in a set order.
 * Behaviours hold plain pointers to objects, so Sweep ends them before it frees the objects they
 * sit on. Unload ends the behaviours but leaves the trees to the scene's destruction.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Game.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Game* game)
    : name_(std::move(name)), buildIndex_(buildIndex), game_(game),
      world_(std::make_unique<Object>("World")), canvas_(std::make_unique<Object>("Canvas")) {
  world_->SetSpace(Space::World);
  canvas_->SetSpace(Space::Screen);
}

Scene::~Scene() = default;

void Scene::Attach(std::unique_ptr<Behaviour> behaviour, Object* owner) {
  behaviour->gameObject = owner;
  behaviour->scene = this;
  behaviours_.push_back(std::move(behaviour));
}

// The behaviour keeps its old owner and scene pointers until Attach sets new ones.
std::unique_ptr<Behaviour> Scene::Detach(Behaviour* behaviour) {
  auto it = std::find_if(behaviours_.begin(), behaviours_.end(), [&](auto& b) { return b.get() == behaviour; });
  if (it == behaviours_.end()) return nullptr;
  auto owned = std::move(*it);
  behaviours_.erase(it);
  return owned;
}

void Scene::Sweep() {
  // Most frames destroy nothing: then no behaviour can sit on a destroyed object.
  const bool objectsWent = world_->SweepPending() || canvas_->SweepPending();
  for (auto& b : behaviours_) {
    if (!objectsWent) break;
    if (!b->destroyed_ && b->gameObject && b->gameObject != world_.get() && b->gameObject != canvas_.get()) {
      // Destroy marks only the object it is called on, so a behaviour on a child must look up
      // through its ancestors to learn that it goes too.
      for (Object* o = b->gameObject; o; o = o->Parent())
        if (o->IsDestroyed()) { b->destroyed_ = true; break; }
    }
  }
  // OnDestroy runs while the behaviour and its object still exist. It must not attach or detach
  // behaviours, since that would change the list during this loop.
  for (auto& b : behaviours_) {
    if (b->destroyed_) {
      b->OnDestroy();
      game_->scheduler.StopAll(b.get());
    }
  }
  std::erase_if(behaviours_, [](auto& b) { return b->destroyed_; });
  world_->SweepDestroyed();
  canvas_->SweepDestroyed();
}

void Scene::Unload() {
  for (auto& b : behaviours_) {
    b->OnDestroy();
    game_->scheduler.StopAll(b.get());
  }
  behaviours_.clear();
}

}  // namespace engine
