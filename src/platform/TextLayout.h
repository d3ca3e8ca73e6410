#pragma once
#include <string>
#include <unordered_map>

#include "platform/FontChain.h"

namespace platform {

// Where the lines of a text go and how large it is: measuring, line breaking, and the
// size at which a label fits its box.
class TextLayout {
public:
  struct Extent {
    int w = 0, h = 0;
  };
  // The box a label must stay inside; 0 = unbounded in that direction.
  struct FitRequest {
    int boxW = 0, boxH = 0;
    int maxSize = 38, minSize = 26;
    bool wrap = false;
    bool bold = true;
    int outline = 0;
    std::string language;  // of the text, for the CJK face ("" = Simplified Chinese)
  };
  struct Fit {
    int size = 0;
    std::string lines;  // the text with the chosen line breaks as '\n'
    Extent extent;
  };

  explicit TextLayout(FontChain& chain) : chain_(chain) {}

  // Size of one line at a pixel size.
  Extent MeasureLine(const std::string& line, int size, bool bold, int outline, FontChain::Cjk cjk);
  // Size of the text at a pixel size; '\n' starts a new line.
  Extent Measure(const std::string& text, int size, bool bold, int outline, FontChain::Cjk cjk);
  // Breaks the text into lines no wider than maxWidth: at spaces, and between any two
  // CJK characters (Japanese and Chinese are written without spaces).
  std::string Wrap(const std::string& text, int size, bool bold, int maxWidth, int outline, FontChain::Cjk cjk);
  // The largest size from maxSize down to minSize at which the text fits the box on one
  // line (or wrapped, with req.wrap). When even minSize overflows the text is wrapped,
  // and as a last resort shrunk below minSize: a label never leaves its box.
  Fit FitBox(const std::string& text, const FitRequest& req);

private:
  static bool FitsBox(const Extent& e, const FitRequest& req);

  FontChain& chain_;
  std::unordered_map<std::string, Fit> fits_;
};

// The text split at '\n'.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace platform
