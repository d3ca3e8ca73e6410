#pragma once
#include <functional>
#include <string>

#include "engine/Image.h"

namespace engine {

// A one-line text field; focused by a tap, fed by typed text.
class InputBox : public Image {
public:
  using Image::Image;
  std::string text;
  std::string placeholder;
  size_t maxLength = 64;
  bool focused = false;
  float fontSize = 38.0f;
  Color textColor = Color::Hex(0x1C2536);
  std::function<void(const std::string&)> onChanged;

  void Type(const std::string& typed) {
    for (char ch : typed) {
      if (text.size() >= maxLength) break;
      if (static_cast<unsigned char>(ch) >= 32) text.push_back(ch);
    }
    if (onChanged) onChanged(text);
  }
  void Backspace() {
    // Drop one whole UTF-8 character.
    while (!text.empty()) {
      unsigned char last = static_cast<unsigned char>(text.back());
      text.pop_back();
      if ((last & 0xC0) != 0x80) break;
    }
    if (onChanged) onChanged(text);
  }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new InputBox(*this)); }
};

}  // namespace engine
