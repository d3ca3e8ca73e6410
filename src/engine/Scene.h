#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace engine {

class Game;

// A loaded scene: a world root seen through the camera, a screen canvas on top, and
// the behaviours in their start order.
class Scene {
public:
  Scene(std::string name, int buildIndex, Game* game);
  ~Scene();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Object& World() { return *world_; }
  Object& Canvas() { return *canvas_; }
  Game& GetGame() { return *game_; }
  Camera camera;

  // Behaviours run their steps in the order they were added.
  template <class T, class... Args>
  T* AddBehaviour(Object* owner, Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = b.get();
    Attach(std::move(b), owner);
    return raw;
  }
  void Attach(std::unique_ptr<Behaviour> behaviour, Object* owner);
  std::unique_ptr<Behaviour> Detach(Behaviour* behaviour);
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  template <class T>
  T* FindBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // Drops destroyed behaviours and objects (end of frame).
  void Sweep();
  // Calls OnDestroy of every behaviour still here (scene unload).
  void Unload();

private:
  std::string name_;
  int buildIndex_;
  Game* game_;
  std::unique_ptr<Object> world_;
  std::unique_ptr<Object> canvas_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
