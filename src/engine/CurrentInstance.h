#pragma once
#include "engine/Behaviour.h"

namespace engine {

// How long the current copy of a one-instance manager lives.
enum class Lifetime {
  Scene,  // one copy per scene; each scene load brings its own
  Game,   // the first copy is kept across scene loads; a later copy removes itself
};

// A manager of which one copy is current: T::instance. The copy becomes current when the
// scene wakes it (Awake) and stops being current when it is destroyed, but only if it still
// is: a newer copy may already have taken its place.
//
// The rule for a missing instance: T::instance is null while no copy is loaded (before the
// scene wakes, after it unloads, in a scene that has no such manager). Code that can run
// then checks it and does without; nothing makes a copy on demand.
//
// A manager that does more on waking or on going overrides Awake or OnDestroy and calls
// this class's own first.
template <class T, Lifetime L = Lifetime::Scene>
class CurrentInstance : public Behaviour {
public:
  static inline T* instance = nullptr;

  void Awake() override { TakeCurrent(); }
  void OnDestroy() override { ReleaseCurrent(); }

protected:
  // Makes this copy the current one. A game-long manager woken while another copy is
  // current removes itself instead and answers false.
  bool TakeCurrent() {
    T* self = static_cast<T*>(this);
    if constexpr (L == Lifetime::Game) {
      if (instance && instance != self) {
        DestroySelf();
        return false;
      }
      DontDestroyOnLoad();
    }
    instance = self;
    return true;
  }

  // Answers whether this copy was the current one (and is no longer).
  bool ReleaseCurrent() {
    if (instance != static_cast<T*>(this)) return false;
    instance = nullptr;
    return true;
  }
};

}  // namespace engine
