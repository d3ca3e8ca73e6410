/*
 * Splits a fixed set of row objects into pages by switching them on and off, with Show pulling the
 * page back into range when the list has become shorter.
 */
#include "ui/RowPages.h"

#include <algorithm>
#include <string>

namespace ui {

int RowPages::PageCount(int shownRows) const {
  const int rowsOnPage = std::max(perPage, 1);
  // Rounds up: 11 rows at 5 a page give (11 + 4) / 5 = 3 pages. An empty list still counts as one
  // page.
  return std::max(1, (std::clamp(shownRows, 0, int(rows.size())) + rowsOnPage - 1) / rowsOnPage);
}

void RowPages::Show(int shownRows) {
  shownRows = std::clamp(shownRows, 0, int(rows.size()));
  page = std::clamp(page, 0, PageCount(shownRows) - 1);
  const int first = page * std::max(perPage, 1);
  for (int i = 0; i < int(rows.size()); ++i)
    if (rows[size_t(i)]) rows[size_t(i)]->SetActive(i < shownRows && i >= first && i < first + perPage);
  if (PageText) PageText->text = std::to_string(page + 1) + " / " + std::to_string(PageCount(shownRows));
}

bool RowPages::Step(int step, int shownRows) {
  const int before = page;
  page = std::clamp(page + step, 0, PageCount(shownRows) - 1);
  Show(shownRows);
  return page != before;
}

void RowPages::ShowRow(int row, int shownRows) {
  // Row 7 at 5 a page lands on page 1, the second; Show pulls in a page past the end.
  page = std::max(row, 0) / std::max(perPage, 1);
  Show(shownRows);
}

}  // namespace ui
