#pragma once
#include <string_view>

namespace ui {

// assets/text/lang.tsv as it was when the game was built, carried inside the binary: the
// texts the game cites, whatever happens to the file beside it.
std::string_view ShippedLangTable();

}  // namespace ui
