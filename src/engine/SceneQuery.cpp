/*
 * Answers questions about what a scene currently shows, without changing it. The queries share
 * Walk, which visits a parent before its children and skips an inactive object with everything
 * below it. They return plain pointers into the scene, good only until the objects are freed.
 */
#include "engine/SceneQuery.h"

#include <algorithm>
#include <functional>

#include "engine/Button.h"
#include "engine/InputBox.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace engine {

static void Walk(Object& o, const std::function<void(Object&)>& visit) {
  if (!o.ActiveSelf()) return;
  visit(o);
  for (auto& c : o.Children()) Walk(*c, visit);
}

std::vector<const Object*> DrawOrder(Scene& scene) {
  std::vector<const Object*> world;
  Walk(scene.World(), [&](Object& o) { world.push_back(&o); });
  // The stable sort keeps tree order between equals: orders 1, 0, 1 in one layer become the 0,
  // then the two 1s as they stood. The canvas is appended after sorting, so it draws on top
  // whatever its sorting fields say.
  std::stable_sort(world.begin(), world.end(), [](const Object* a, const Object* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->orderInLayer < b->orderInLayer;
  });
  Walk(scene.Canvas(), [&](Object& o) { world.push_back(&o); });
  return world;
}

std::string ScenePath(const Object& o) {
  std::string path;
  // Stops before the parentless root, so Canvas/Menu/Play gives "Menu/Play" and a root itself
  // gives an empty path.
  for (const Object* p = &o; p && p->Parent(); p = p->Parent())
    path = path.empty() ? p->Name() : p->Name() + "/" + path;
  return path;
}

std::vector<std::pair<std::string, std::string>> ShownTexts(Scene& scene) {
  std::vector<std::pair<std::string, std::string>> out;
  auto visit = [&](Object& o) {
    if (auto* t = dynamic_cast<Text*>(&o)) out.emplace_back(ScenePath(o), t->text);
  };
  Walk(scene.Canvas(), visit);
  Walk(scene.World(), visit);
  return out;
}

std::vector<Button*> FindBoundButtons(Scene& scene, const std::string& binding, const std::string* arg) {
  std::vector<Button*> out;
  Walk(scene.Canvas(), [&](Object& o) {
    auto* b = dynamic_cast<Button*>(&o);
    // A null arg accepts any argument, while a pointer to an empty string accepts only buttons
    // whose argument is empty.
    if (b && b->binding == binding && (!arg || b->bindingArg == *arg)) out.push_back(b);
  });
  return out;
}

std::vector<InputBox*> FindShownInputBoxes(Scene& scene, const std::string& name) {
  std::vector<InputBox*> out;
  Walk(scene.Canvas(), [&](Object& o) {
    auto* box = dynamic_cast<InputBox*>(&o);
    if (box && box->Name() == name && box->ActiveInHierarchy()) out.push_back(box);
  });
  return out;
}

}  // namespace engine
