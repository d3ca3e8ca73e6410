/*
 * Implements the scene tree, in which a parent owns its children and each child points back at its
 * parent. Transforms, space and activity are worked out by walking up those pointers on each call,
 * with nothing cached. Removal takes two steps: Destroy sets marks up to the root, and
 * SweepDestroyed later follows them down and frees the marked nodes.
 */
#include "engine/Object.h"

#include <algorithm>

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

Object* Object::AddChild(std::unique_ptr<Object> child) {
  child->parent_ = this;
  // A subtree can arrive with marks set while it was detached; passing them up lets the next sweep
  // from the root reach it.
  if (child->destroyed_ || child->sweepBelow_) MarkSweepFrom(this);
  children_.push_back(std::move(child));
  return children_.back().get();
}

// Searches direct children only and hands ownership to the caller; nullptr when the child is not
// here.
std::unique_ptr<Object> Object::DetachChild(Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

Object* Object::Root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Matches one name per level, taking the first child on duplicates, and finds inactive objects
// too. "A/B" looks for A here, then B below that A. An empty path looks for a child with an empty
// name, not this object.
Object* Object::Find(const std::string& path) {
  Object* current = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Object* next = nullptr;
    for (auto& c : current->children_) {
      if (c->name_ == part) { next = c.get(); break; }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

std::string Object::Path() const {
  if (!parent_) return name_;
  std::string prefix = parent_->Path();
  return prefix + "/" + name_;
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Only the root's setting counts; SetSpace on a node below it has no effect here.
Space Object::GetSpace() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->space_;
}

Affine Object::WorldTransform() const {
  Affine local = Affine::Make(position, rotation, scale);
  return parent_ ? parent_->WorldTransform() * local : local;
}

// The destroyed and sweep marks are not copied, so a clone starts unmarked even when its source
// was destroyed.
Object::Object(const Object& o)
    : position(o.position), scale(o.scale), rotation(o.rotation), size(o.size), pivot(o.pivot),
      sortingLayer(o.sortingLayer), orderInLayer(o.orderInLayer), name_(o.name_), active_(o.active_),
      space_(o.space_) {}

std::unique_ptr<Object> Object::CloneSelf() const { return std::unique_ptr<Object>(new Object(*this)); }

std::unique_ptr<Object> Object::Clone() const {
  auto copy = CloneSelf();
  for (auto& c : children_) copy->AddChild(c->Clone());
  return copy;
}

void Object::MarkSweepFrom(Object* o) {
  // Stops at the first node already marked, because a marked node's ancestors are marked too. Many
  // destroys in one branch thus climb the shared part once.
  for (; o && !o->sweepBelow_; o = o->parent_) o->sweepBelow_ = true;
}

void Object::Destroy() {
  destroyed_ = true;
  MarkSweepFrom(parent_);
}

void Object::SweepDestroyed() {
  if (!sweepBelow_) return;
  // Erasing a child frees its whole subtree, so the recursion below visits survivors only. A
  // destroyed node never removes itself; its parent's sweep does.
  sweepBelow_ = false;
  children_.erase(std::remove_if(children_.begin(), children_.end(), [](auto& c) { return c->destroyed_; }),
                  children_.end());
  for (auto& c : children_) c->SweepDestroyed();
}

void Object::Step(float dt) {
  if (!active_) return;
  // Index loop: a step may add children (particles spawn).
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Step(dt);
}

}  // namespace engine
