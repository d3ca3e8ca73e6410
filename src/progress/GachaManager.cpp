// Buying and drawing: the paid batches, the item and relic draws, the reveal, auto mode
// and re-draw, and the free draws after a video.
#include "progress/GachaManager.h"

#include <algorithm>

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "progress/GachaParticleManager.h"
#include "progress/ItemManager.h"
#include "progress/ItemTalk.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "platform/Services.h"
#include "run/PlayerManager.h"
#include "ui/Implementation.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace progress {

namespace {

using record::DataCtrl;

// EndReveal books and cancels its timer under this one name, so a newer batch replaces the pending
// end instead of adding a second.
const char* const kRevealEnd = "IsGachaOpenFalse";

// Each gacha's stored counter, level and ad cool-down, and the reward kind of its video.
struct KindRecord {
  int (DataCtrl::*count)() const;
  void (DataCtrl::*setCount)(int);
  int (DataCtrl::*level)() const;  // null for relics
  void (DataCtrl::*setLevel)(int);
  int (DataCtrl::*coolDown)() const;
  void (DataCtrl::*setCoolDown)(int);
  int adsKind;
};

// The row index is the gacha kind: 0 hair, 1 costume, 2 shoes, 3 relics. The relic row has null
// level accessors, so code that follows them must first rule out kind 3, as UpdateGachaLv and
// KindLevel do.
const KindRecord kKindRecords[GachaManager::kKinds] = {
    {&DataCtrl::hairGachaSum, &DataCtrl::set_hairGachaSum, &DataCtrl::hairGachaLv, &DataCtrl::set_hairGachaLv,
     &DataCtrl::adsGachaHairRemainTime, &DataCtrl::set_adsGachaHairRemainTime, 7},
    {&DataCtrl::costumeGachaSum, &DataCtrl::set_costumeGachaSum, &DataCtrl::costumeGachaLv,
     &DataCtrl::set_costumeGachaLv, &DataCtrl::adsGachaCostumeRemainTime, &DataCtrl::set_adsGachaCostumeRemainTime, 8},
    {&DataCtrl::shoseGachaSum, &DataCtrl::set_shoseGachaSum, &DataCtrl::shoseGachaLv, &DataCtrl::set_shoseGachaLv,
     &DataCtrl::adsGachaShoseRemainTime, &DataCtrl::set_adsGachaShoseRemainTime, 9},
    {&DataCtrl::gachaRelicSum, &DataCtrl::set_gachaRelicSum, nullptr, nullptr, &DataCtrl::adsGachaRelicRemainTime,
     &DataCtrl::set_adsGachaRelicRemainTime, 10},
};

DataCtrl& Data() { return *DataCtrl::dataCtrl; }

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void GachaManager::Start() {
  if (ui::UIManager* ui = ui::UIManager::instance) {
    OnImage = ui->BtnBlue;
    OffImage = ui->BtnRed;
  }
  isGachaOpen = false;
  isGachaAuto = false;
  gachaCostBasic = 10;
  relicCost = 50;
  const record::GameManager* game = record::GameManager::instance;
  adsGachaMaxCoolTime = game && game->isTest ? 10 : 600;
  if (gachaLvSum.size() != size_t(kMaxLevel)) {
    // The item manager builds the table first; a scene without one still draws correctly.
    gachaLvSum.assign(size_t(kMaxLevel), 0);
    GachaLvSumSetting();
  }
  UpdateGachaPanelText();
  // Cool-downs are stored in seconds and AdsCoolTime takes one off per call, so the routine asks
  // to run again after 1.0f.
  StartRoutine([this] {
    AdsCoolTime();
    return 1.0f;
  });
}

void GachaManager::Update(float) {
  if (!PanelShown()) {
    // Closing the whole panel list is closing the result too, as far as auto mode goes:
    // it must not go on spending gems where the player cannot see it.
    isGachaAuto = false;
    return;
  }
  // Gems and cool-downs can change at any moment, so the looks are worked out again in each frame
  // the panel is shown.
  UpdateBtnColorText();
  UpdateAutoGachaCheck();
  if (LvSliderObj && LvSliderObj->ActiveInHierarchy()) UpdateLvSlider();
}

bool GachaManager::PanelShown() const {
  return ui::PanelOnOffManager::instance && ui::PanelOnOffManager::instance->IsShown(ui::PanelOnOffManager::Gacha);
}

// --- levels ---

void GachaManager::GachaLvSumSetting() {
  if (gachaLvSum.size() < 4) return;
  gachaLvSum[0] = 0;
  gachaLvSum[1] = 300;
  gachaLvSum[2] = 1000;
  gachaLvSum[3] = 2000;
  // Entry a is the number of paid draws at which level a + 1 begins. The table goes on 3000, 4000
  // and so forth, up to 18000 at index 19, where level 20 starts.
  for (size_t a = 4; a < gachaLvSum.size(); ++a) gachaLvSum[a] = gachaLvSum[a - 1] + 1000;
}

// Finds the first threshold the counter has not reached. 299 draws give level 1, 300 give level 2
// because the comparison is strict, and 18000 or more pass the whole table and give level 20.
int GachaManager::LevelFor(int drawCount) const {
  for (int a = 1; a < int(gachaLvSum.size()) && a < kMaxLevel; ++a)
    if (drawCount < gachaLvSum[size_t(a)]) return a;
  return kMaxLevel;
}

// Stores the level that follows from the paid-draw counter. KindLevel reads this stored value, so
// a raised counter has no effect on the rolls until this has run.
void GachaManager::UpdateGachaLv() {
  if (gachaKind < 0 || gachaKind > 2) return;
  const KindRecord& k = kKindRecords[gachaKind];
  (Data().*k.setLevel)(LevelFor((Data().*k.count)()));
}

int GachaManager::KindLevel(int kind) const {
  if (kind < 0 || kind > 2) return 1;
  // A hand-edited level is brought into 1..20, so the seven grades stay inside E..YY.
  return std::clamp((Data().*kKindRecords[kind].level)(), 1, kMaxLevel);
}

// The bands are 470, 330, 120, 60, 15, 4 and 1 rolls wide out of 1000. The probability panel
// prints the same shares as fixed text, so a change here has to be made there too.
int GachaManager::RollOffset(int roll) {
  if (roll <= 470) return -1;
  if (roll <= 800) return 0;
  if (roll <= 920) return 1;
  if (roll <= 980) return 2;
  if (roll <= 995) return 3;
  if (roll <= 999) return 4;
  return 5;
}

int GachaManager::AdCoolDown(int kind) const {
  return kind >= 0 && kind < kKinds ? (Data().*kKindRecords[kind].coolDown)() : 0;
}

// --- paid batches ---

int GachaManager::BatchPrice(int kind, int gachaNum) const {
  // 11 draws cost ten units and 55 cost fifty: 10, 100 and 500 gems for items, 50, 500 and 2500
  // for relics.
  const int unit = kind == 3 ? relicCost : gachaCostBasic;
  return gachaNum == 55 ? unit * 50 : gachaNum == 11 ? unit * 10 : unit;
}

void GachaManager::GachaHairBtn(int gachaNum) { PaidBatch(0, gachaNum); }
void GachaManager::GachaCostumeBtn(int gachaNum) { PaidBatch(1, gachaNum); }
void GachaManager::GachaShoseBtn(int gachaNum) { PaidBatch(2, gachaNum); }
void GachaManager::GachaRelicBtn(int gachaNum) { PaidBatch(3, gachaNum); }

// Common path of the four buy buttons, re-draw and auto mode: check, take the gems, raise the
// counter, then draw. The free draw after a video enters at GachaFun or GachaRelicFun instead, so
// it neither costs gems nor counts towards the level.
void GachaManager::PaidBatch(int kind, int gachaNum) {
  if (record::GameManager::instance) record::GameManager::instance->GemCheck();
  if (scene->GetGame().timeScale == 0.0f) return;
  // Only the three batch sizes have a price; another number is a miswired button.
  if (kind < 0 || kind >= kKinds || (gachaNum != 1 && gachaNum != 11 && gachaNum != 55)) return talk::Refuse();
  // GachaFun, the level bar and the re-draw prices all work from gachaKind, so it has to be set
  // before the draw.
  gachaKind = kind;
  gachaCost = BatchPrice(kind, gachaNum);
  DataCtrl& d = Data();
  // Too few gems also end an auto chain: no reveal starts, so no timer is booked that would buy
  // the next batch.
  if (d.gem() < gachaCost) return talk::Message(kind == 3 ? 9 : 2);
  d.set_gem(d.gem() - gachaCost);
  const KindRecord& k = kKindRecords[kind];
  (d.*k.setCount)(record::AddClamped((d.*k.count)(), gachaNum));
  if (kind == 3) GachaRelicFun(gachaNum);
  else GachaFun(gachaNum);
}

void GachaManager::BeginReveal(int gachaNum) {
  talk::Efx("SelectEfx");
  gachaNumForRe = gachaNum;
  // Stays true until the timer from EndReveal fires. Meanwhile ReBtn does nothing and the result
  // panel refuses to close.
  isGachaOpen = true;
  Show(Gacha1ResultPanel, false);
  Show(Gacha11ResultPanel, false);
  Show(Gacha55ResultPanel, false);
}

void GachaManager::EndReveal(int gachaNum, bool levelBar) {
  Show(GachaResultPanel, true);
  // The new level is stored only after the draws, so it applies from the next batch, but before
  // the bar is filled, so the bar already shows it.
  UpdateGachaLv();
  Show(LvSliderObj, levelBar);
  if (levelBar) UpdateLvSlider();
  Show(gachaNum == 1 ? Gacha1ResultPanel : gachaNum == 11 ? Gacha11ResultPanel : gachaNum == 55 ? Gacha55ResultPanel : nullptr,
       true);
  // Dropping the older timer keeps it from ending this reveal early and, in auto mode, from buying
  // a batch too soon.
  CancelInvoke(kRevealEnd);
  Invoke(kRevealEnd, kRevealTime, [this] { IsGachaOpenFalse(); });
}

void GachaManager::GachaFun(int gachaNum) {
  ItemManager* items = ItemManager::instance;
  if (!items || gachaKind < 0 || gachaKind > 2) return;
  BeginReveal(gachaNum);
  // Set here and not for relics, because relic slots pass false for the effect and never read the
  // size.
  gachaNumForParticle = gachaNum;
  platform::Random& random = *platform::Services(*this).random;
  // Every draw of a batch rolls at the level from before the batch.
  const int level = KindLevel(gachaKind);
  for (int i = 0; i < gachaNum; ++i) {
    isParticle = false;
    // The level shifts the window of seven grades. At level 1 a roll of 470 gives index 0 (E), 471
    // gives 1 (D) and 1000 gives 6 (S); at level 20 the window is 19 to 25, OO to YY.
    luckyKind = std::clamp(level + RollOffset(random.Range(1, 1001)), 0, ItemManager::kGradeCount - 1);
    // itemSum is one buffer for all three item kinds. It must be loaded for this kind before the
    // count is raised and stored under the same kind afterwards, or another kind's counts would be
    // written to these keys.
    items->ItemSumGet(gachaKind);
    int& count = items->itemSum[size_t(luckyKind)];
    count = record::AddClamped(count, 1);
    items->ItemSumSet(gachaKind);
    if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
    // Strictly better than the worn grade: an equal one gets no effect.
    isParticle = items->WornGrade(gachaKind) < luckyKind;
    FillSlot(gachaNum, i, items->KindSprite(gachaKind, luckyKind), items->gradeColor[size_t(luckyKind)],
             items->ItemGrade[size_t(luckyKind)], isParticle);
  }
  EndReveal(gachaNum, true);
}

void GachaManager::GachaRelicFun(int gachaNum) {
  ItemManager* items = ItemManager::instance;
  if (!items) return;
  BeginReveal(gachaNum);
  platform::Random& random = *platform::Services(*this).random;
  for (int i = 0; i < gachaNum; ++i) {
    isParticle = false;
    // The sprint relic, the last picture, comes only once the sprint chance is at 100 %.
    const int pictures = int(items->RelicSprite.empty() ? ItemManager::kRelicCount : items->RelicSprite.size());
    const int pool = Data().playerSprintProbability() > 999 ? pictures : pictures - 1;
    relicGachaLimit = pool;
    // The upper end of Range is exclusive. With pool one below the number of pictures, the last
    // index cannot come up.
    luckyKind = std::clamp(random.Range(0, pool), 0, ItemManager::kRelicCount - 1);
    items->ItemSumGet(3);
    int& count = items->relicSum[size_t(luckyKind)];
    count = record::AddClamped(count, 1);
    // The first copy lifts a relic from level 0 to 1, which switches its factor on. Further copies
    // only raise the count.
    if (items->relicLv[size_t(luckyKind)] == 0) items->relicLv[size_t(luckyKind)] = 1;
    items->ItemSumSet(3);
    const std::string picture =
        size_t(luckyKind) < items->RelicSprite.size() ? items->RelicSprite[size_t(luckyKind)] : std::string();
    FillSlot(gachaNum, i, picture, engine::Color{1, 1, 1, 1}, "", false);
  }
  // A new relic's factor counts from the draw on, not from some later recomputation.
  if (run::PlayerManager::instance) run::PlayerManager::instance->AbilitySumUpdate();
  EndReveal(gachaNum, false);
}

// --- reveal, auto mode, re-draw ---

void GachaManager::IsGachaOpenFalse() {
  // Has to be cleared before ReBtn, which returns at once while a reveal is open. With auto mode
  // on, that call buys the next batch, whose EndReveal books this method again.
  isGachaOpen = false;
  if (isGachaAuto) ReBtn(gachaNumForRe);
}

void GachaManager::ReBtn(int gachaNum) {
  if (isGachaOpen) return;
  PaidBatch(gachaKind, gachaNum);
}

// Only flips the flag, which is read when a reveal ends. Switching it on with no reveal running
// buys nothing by itself.
void GachaManager::GachaAutoBtn() {
  isGachaAuto = !isGachaAuto;
  talk::Efx("CheckBox");
}

void GachaManager::GachaResultPanelOff() {
  // Auto mode stops even if the close is refused, so a press during a reveal ends the chain and a
  // later press can close the panel.
  isGachaAuto = false;
  if (isGachaOpen) return talk::Refuse();
  Show(GachaResultPanel, false);
  Show(LvSliderObj, false);
  Show(Gacha1ResultPanel, false);
  Show(Gacha11ResultPanel, false);
  Show(Gacha55ResultPanel, false);
  talk::PanelSound();
}

// --- free draws ---

void GachaManager::AdsGachaBtn(int adsKind) {
  if (adsKind < 7 || adsKind > 10) return;
  const int kind = adsKind - 7;
  if (AdCoolDown(kind) > 0) return talk::Refuse();
  // The kind is left with the ads manager while the video plays, and AdsGachaResult reads it back
  // from there. The cool-down does not start here but in StartAdCoolDown.
  if (events::AdsBuffManager::instance) events::AdsBuffManager::instance->adsKind = adsKind;
  gachaKind = kind;
  if (ui::Implementation::implementation) ui::Implementation::implementation->ShowRewardedVideo();
}

void GachaManager::StartAdCoolDown(int adsKind) {
  for (const KindRecord& k : kKindRecords)
    if (k.adsKind == adsKind) (Data().*k.setCoolDown)(adsGachaMaxCoolTime);
}

void GachaManager::AdsGachaResult() {
  const events::AdsBuffManager* ads = events::AdsBuffManager::instance;
  const int adsKind = ads ? ads->adsKind : 0;
  if (adsKind == 10) return GachaRelicFun(1);
  // The video's reward kind names the gacha it was asked for.
  if (adsKind >= 7 && adsKind <= 9) gachaKind = adsKind - 7;
  GachaFun(1);
}

void GachaManager::AdsCoolTime() {
  DataCtrl& d = Data();
  for (const KindRecord& k : kKindRecords) {
    const int left = (d.*k.coolDown)();
    // Only running cool-downs are written back; one that has reached 0 is left alone.
    if (left > 0) (d.*k.setCoolDown)(std::max(left - 1, 0));
  }
}

}  // namespace progress
