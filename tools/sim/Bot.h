#pragma once
#include <string>

namespace engine { class Button; class Game; }

namespace sim {

// The simulated player's finger. It reaches only what a finger could: a shown button that
// nothing covers, pressed at its centre, delivered in the next frame like any tap.
class Bot {
public:
  explicit Bot(engine::Game& game) : game_(game) {}

  // Taps the shown, uncovered button bound to the method (and argument). False when there
  // is none, so a policy can tell what is on screen.
  bool Click(const std::string& binding, const std::string& arg = "");
  bool CanClick(const std::string& binding, const std::string& arg = "") const;
  // A tap on the middle of the stage, when the stage is what a finger there would hit.
  bool TapStage();
  // Opens a panel of the panel list (closing what covers it), or closes the open one.
  bool OpenPanel(int number);
  void ClosePanels();

  int clicks = 0;  // every press this bot made

private:
  engine::Button* Find(const std::string& binding, const std::string& arg) const;
  engine::Game& game_;
};

}  // namespace sim
