#include "events/GoldModeManager.h"

#include "record/DataCtrl.h"

namespace events {

GoldModeManager* GoldModeManager::instance = nullptr;

void GoldModeManager::Awake() { instance = this; }

void GoldModeManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GoldModeManager::Start() {
  goldModMaxCount = 300;
  isGoldMode = false;
}

void GoldModeManager::AddGoldModeCount() {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (isGoldMode || !d) return;
  const float count = d->goldModeCount();
  if (!(count < float(goldModMaxCount))) return;
  const float raised = count + 1.0f;
  d->set_goldModeCount(raised >= float(goldModMaxCount) ? float(goldModMaxCount) : raised);
}

}  // namespace events
