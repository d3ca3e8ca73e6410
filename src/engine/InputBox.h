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
  size_t maxLength = 64;     // in bytes; typing past it is ignored, whole characters only
  bool focused = false;
  float fontSize = 38.0f;
  Color textColor = Color::Hex(0x1C2536);
  std::string composition;   // what an input method is composing into the box, not typed yet
  std::function<void(const std::string&)> onChanged;

  // Appends the typed text as a keyboard would: control characters and broken UTF-8 are
  // dropped, and a character that would pass maxLength is not split but left out.
  void Type(const std::string& typed) {
    for (size_t i = 0; i < typed.size();) {
      const size_t n = CharLength(typed, i);
      if (n == 0) {
        ++i;
        continue;
      }
      if (!IsControl(typed, i, n)) {
        if (text.size() + n > maxLength) break;
        text.append(typed, i, n);
      }
      i += n;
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
  void Clear() {
    text.clear();
    if (onChanged) onChanged(text);
  }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new InputBox(*this)); }

private:
  // Bytes of the well-formed UTF-8 character at i, or 0 when the byte starts none.
  static size_t CharLength(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 && c >= 0xC2 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
  }
  // C0 controls, DEL and the C1 controls (U+0080 to U+009F).
  static bool IsControl(const std::string& s, size_t i, size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c < 0x20 || c == 0x7F;
    return n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
  }
};

}  // namespace engine
