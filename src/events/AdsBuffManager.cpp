#include "events/AdsBuffManager.h"

#include "record/DataCtrl.h"
#include "ui/UIManager.h"

namespace events {

AdsBuffManager* AdsBuffManager::instance = nullptr;

void AdsBuffManager::Awake() { instance = this; }

void AdsBuffManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdsBuffManager::Start() {
  if (ui::UIManager* ui = ui::UIManager::instance) {
    OnImage = ui->BtnBlue;
    ApplyImage = ui->BtnYellow;
  }
  adsCoolTimeMax = 300;
  UpdateAdsBuff();
  // Auto touch is on after every scene start.
  isAuto = true;
  if (record::DataCtrl* d = record::DataCtrl::dataCtrl) d->set_adsAutoTouchRemainTime(adsCoolTimeMax);
}

void AdsBuffManager::Update(float) { UpdateAdsBuff(); }

void AdsBuffManager::UpdateAdsBuff() {
  adsAbilityBuff = isAbilityBuff ? 2 : 1;
  adsGoldExpBuff = isGoldExpBuff ? 2 : 1;
}

}  // namespace events
