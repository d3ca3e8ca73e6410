#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ui {

// A long course list shown a page at a time: every course has its entry, and only the
// entries of the current page show, in the page's places. Each time the list opens it
// turns to the page of the course to beat next.
class CoursePager : public engine::Behaviour {
public:
  std::vector<engine::Object*> entries;
  size_t pageSize = 10;
  engine::Object* panel = nullptr;
  engine::Text* pageText = nullptr;
  engine::Object *prevButton = nullptr, *nextButton = nullptr;
  // The 0-based course the list should open at (the next one to beat).
  std::function<int()> currentCourse;

  void Update(float dt) override;
  void Turn(int step);
  void ShowPage(size_t page);
  size_t Page() const { return page_; }
  size_t PageCount() const;

private:
  size_t page_ = 0;
  bool wasShown_ = false;
};

}  // namespace ui
