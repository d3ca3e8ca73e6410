#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Object;
class Scene;
class Button;
class InputBox;

// Everything shown, in draw order: world renderers sorted by sorting layer, order in
// layer and tree order, then the canvas in tree order.
std::vector<const Object*> DrawOrder(Scene& scene);
// The object's names below its scene root, joined by '/'.
std::string ScenePath(const Object& o);
// Every shown text widget with its path, in tree order (canvas, then world).
std::vector<std::pair<std::string, std::string>> ShownTexts(Scene& scene);
// Shown buttons bound to that method (and argument, when given).
std::vector<Button*> FindBoundButtons(Scene& scene, const std::string& binding, const std::string* arg);
// Shown input boxes of that name.
std::vector<InputBox*> FindShownInputBoxes(Scene& scene, const std::string& name);

}  // namespace engine
