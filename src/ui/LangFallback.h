#pragma once
#include <string>

#include "ui/LangSheet.h"

namespace ui {

// The shipped table (the one built into the game) as a parsed sheet.
const LangSheet& ShippedSheet();

// What `sheet` lacks of what the game cites, measured against the shipped table: fewer
// languages or texts, a language row that differs, an empty text. Empty when it lacks
// nothing.
std::string MissingFromShipped(const LangSheet& sheet, const LangSheet& shipped);

// Gives every language and every text the shipped table has and `sheet` lacks (or holds
// empty) the shipped table's English, so any sheet makes a playable game. Languages keep
// the shipped codes and names where the sheet has none; columns past the shipped
// languages are left as they are.
void FillFromShipped(LangSheet& sheet, const LangSheet& shipped);

}  // namespace ui
