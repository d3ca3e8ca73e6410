#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Scene;

// Where an object's coordinates live: world objects are in world units (y up) seen
// through the camera; screen objects are in logical pixels of the 1080x1920 canvas (y down).
enum class Space { World, Screen };

// A named node of the scene graph. Widgets and renderers derive from it; game rules
// live in behaviours, never here.
class Object {
public:
  explicit Object(std::string name = "Object");
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Children, in draw and update order.
  template <class T = Object, class... Args>
  T* Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = child.get();
    AddChild(std::move(child));
    return raw;
  }
  Object* AddChild(std::unique_ptr<Object> child);
  std::unique_ptr<Object> DetachChild(Object* child);
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
  Object* Parent() const { return parent_; }
  Object* Root();
  // "A/B/C" below this object; nullptr when absent.
  Object* Find(const std::string& path);
  template <class T>
  T* FindAs(const std::string& path) { return dynamic_cast<T*>(Find(path)); }
  // Names from the scene root joined by '/'.
  std::string Path() const;

  bool ActiveSelf() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool ActiveInHierarchy() const;

  // Local transform; rotation in degrees about z.
  Vec2 position;
  Vec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;
  // The object's rectangle in local units, placed by pivot (0,0 = top-left on screen,
  // bottom-left in the world; 0.5,0.5 = centre).
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  // Sorting of world renderers; screen objects draw in tree order.
  int sortingLayer = 0;
  int orderInLayer = 0;

  Space GetSpace() const;
  void SetSpace(Space s) { space_ = s; }
  // Transform from local units to the root's space.
  Affine WorldTransform() const;
  Vec2 WorldPosition() const { return WorldTransform().Apply({0, 0}); }

  // A deep copy of this object and its children (the template copy of the engine).
  std::unique_ptr<Object> Clone() const;
  // Removed at the end of the frame, with its children.
  // Marked now, removed at the end of the frame; the marks on the way up let the sweep
  // skip every subtree where nothing went.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  // This object or one below it was destroyed since the last sweep.
  bool SweepPending() const { return destroyed_ || sweepBelow_; }
  // Drops children marked destroyed, recursively.
  void SweepDestroyed();

  virtual void Step(float dt);  // built-in per-frame motion (particles, bodies); children too

protected:
  // Copies the node's own fields, never its parent or children (used by Clone).
  Object(const Object& other);
  virtual std::unique_ptr<Object> CloneSelf() const;

private:
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  bool active_ = true;
  bool destroyed_ = false;
  bool sweepBelow_ = false;  // a descendant was destroyed since the last sweep
  static void MarkSweepFrom(Object* o);
  Space space_ = Space::World;
};

}  // namespace engine
