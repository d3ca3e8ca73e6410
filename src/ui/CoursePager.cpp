/*
 * Shows one page of entries by switching each entry on or off, and updates the page label and
 * arrows to match. Opening the panel jumps to the current course's page, and Turn moves from
 * there.
 */
#include "ui/CoursePager.h"

#include <algorithm>
#include <string>

namespace ui {

size_t CoursePager::PageCount() const {
  // Rounds up, so 23 entries at 10 a page make 3 pages. Never below 1, since ShowPage subtracts
  // one from it.
  return pageSize == 0 ? 1 : std::max<size_t>(1, (entries.size() + pageSize - 1) / pageSize);
}

void CoursePager::Update(float) {
  const bool shown = panel && panel->ActiveInHierarchy();
  // Acts only on the frame the panel appears, otherwise it would undo the player's page turns.
  if (shown && !wasShown_) {
    const int course = currentCourse ? currentCourse() : 0;
    ShowPage(size_t(std::max(course, 0)) / std::max<size_t>(pageSize, 1));
  }
  wasShown_ = shown;
}

void CoursePager::Turn(int step) {
  // Signed, so stepping back from page 0 gives -1 and is refused instead of wrapping.
  const long page = long(page_) + step;
  if (page < 0 || page >= long(PageCount())) return;
  ShowPage(size_t(page));
}

void CoursePager::ShowPage(size_t page) {
  page_ = std::min(page, PageCount() - 1);
  const size_t first = page_ * pageSize;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i]) entries[i]->SetActive(i >= first && i < first + pageSize);
  if (pageText) {
    const size_t last = std::min(first + pageSize, entries.size());
    pageText->text = std::to_string(first + 1) + "–" + std::to_string(last) + " / " + std::to_string(entries.size());
  }
  if (prevButton) prevButton->SetActive(page_ > 0);
  if (nextButton) nextButton->SetActive(page_ + 1 < PageCount());
}

}  // namespace ui
