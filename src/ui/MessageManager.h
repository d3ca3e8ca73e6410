#pragma once
#include <optional>
#include <string>

#include "engine/Animator.h"
#include "engine/CurrentInstance.h"
#include "engine/Text.h"

namespace ui {

// The one-line notice of the main screen: a numbered message picks its text, colour and
// sound, and the box plays its show-and-hide animation.
class MessageManager : public engine::CurrentInstance<MessageManager> {
public:
  static constexpr const char* kTrigger = "MessageOn";

  engine::Animator* Message = nullptr;
  engine::Text* MessageText = nullptr;


  void MessageOn(int messageKind);

private:
  enum class Channel { None, Msg, Efx };
  struct Notice {
    std::optional<std::string> text;  // empty: the box keeps what it shows
    engine::Color color;
    Channel channel = Channel::None;
    const char* clip = "";
  };
  // False for a number the table does not hold.
  bool Compose(int messageKind, Notice& notice) const;
  std::string GoalDistanceNotice() const;
};

}  // namespace ui
