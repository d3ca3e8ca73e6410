#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Text.h"
#include "platform/FontChain.h"
#include "platform/SdlHandles.h"
#include "platform/TextLayout.h"

namespace platform {

// Turns laid-out text into pixels: each run in its own face, an outline under the fill,
// lines stacked and aligned.
class TextRasteriser {
public:
  // What a label asks for. Colours only matter with an outline: plain text is rendered
  // white and tinted when drawn, so a fading or recoloured label keeps its raster.
  struct Style {
    int size = 38;
    bool bold = true;
    int outline = 0;
    engine::Color color{1, 1, 1, 1};
    engine::Color outlineColor{0, 0, 0, 1};
    engine::Align align = engine::Align::Center;  // of the lines of a wrapped block
    std::string language;  // of the text, for the CJK face ("" = Simplified Chinese)
  };

  TextRasteriser(FontChain& chain, TextLayout& layout) : chain_(chain), layout_(layout) {}

  // The text (lines split at '\n') as ARGB8888 pixels; nullptr when it cannot be made.
  SurfacePtr Render(const std::string& text, const Style& style);

private:
  SurfacePtr RenderLine(const std::string& line, const Style& style, FontChain::Cjk cjk);

  FontChain& chain_;
  TextLayout& layout_;
};

}  // namespace platform
