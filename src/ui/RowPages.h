#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Text.h"

namespace ui {

// A panel list too long for the panel, shown a page of rows at a time. The rows are built
// once; paging only shows and hides them, so a row's buttons stay bound to their numbers.
struct RowPages {
  std::vector<engine::Object*> rows;
  int perPage = 5;
  int page = 0;
  engine::Text* PageText = nullptr;  // "2 / 6"

  int PageCount(int shownRows) const;
  // Shows the rows of the current page among the first `shownRows` rows, hides the rest.
  void Show(int shownRows);
  // Moves by `step` pages, stopping at the first and the last; false when it could not move.
  bool Step(int step, int shownRows);
  // The page that holds row `row`.
  void ShowRow(int row, int shownRows);
};

}  // namespace ui
