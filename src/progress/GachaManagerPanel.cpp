// What the gacha panel shows: fixed texts, button looks and prices, ad cool-downs, the
// level bar, the probability panel and the result slots.
#include <algorithm>

#include "progress/GachaManager.h"
#include "progress/GachaParticleManager.h"
#include "progress/ItemManager.h"
#include "progress/ItemTalk.h"
#include "record/DataCtrl.h"
#include "ui/NumberFormat.h"

namespace progress {

namespace {

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string PriceCaption(int price) { return "x" + ui::FormatGrouped(double(price)); }

// 600 s shows 10:00, 65 s shows 1:05.
std::string CoolDownText(int seconds) { return ui::FormatInt(seconds / 60) + ":" + ui::FormatTwoDigits(seconds % 60); }

}  // namespace

// Sets the texts that do not change from frame to frame. The prices come from gachaCostBasic and
// relicCost, so Start calls this after setting both, and a later change of either needs another
// call.
void GachaManager::UpdateGachaPanelText() {
  for (int k = 0; k < kKinds; ++k) {
    const size_t i = size_t(k);
    if (GachaAdsInfoText[i]) GachaAdsInfoText[i]->text = talk::T(59);
    if (Gacha1InfoText[i]) Gacha1InfoText[i]->text = talk::T(60);
    if (Gacha11InfoText[i]) Gacha11InfoText[i]->text = talk::T(61);
    if (Gacha55InfoText[i]) Gacha55InfoText[i]->text = talk::T(62);
    // Left blank here because UpdateBtnColorText writes the remaining time into it during a
    // cool-down.
    if (GachaAdsBtnText[i]) GachaAdsBtnText[i]->text = "";
    if (Gacha1BtnText[i]) Gacha1BtnText[i]->text = PriceCaption(BatchPrice(k, 1));
    if (Gacha11BtnText[i]) Gacha11BtnText[i]->text = PriceCaption(BatchPrice(k, 11));
    if (Gacha55BtnText[i]) Gacha55BtnText[i]->text = PriceCaption(BatchPrice(k, 55));
  }
  // Texts 60, 61 and 62 are the ones used for the 1, 11 and 55 buttons above, so b follows the
  // batch sizes in that order.
  for (size_t b = 0; b < ReBtnInfoText.size(); ++b)
    if (ReBtnInfoText[b]) ReBtnInfoText[b]->text = talk::T(60 + b);
  for (engine::Text* ok : {Gacha1OkBtnText, Gacha11OkBtnText, Gacha55OkBtnText})
    if (ok) ok->text = talk::T(65);
  if (GachaProbabilityPanelOffBtn) GachaProbabilityPanelOffBtn->text = talk::T(65);
}

void GachaManager::UpdateBtnColorText() {
  // Read once, so that all buttons of this pass are judged against the same balance.
  const int gem = record::DataCtrl::dataCtrl->gem();
  for (int k = 0; k < kKinds; ++k) {
    const size_t i = size_t(k);
    // Texts 55 to 57 name the item gachas, which also show their level. Relics have no level and
    // take text 58 alone.
    if (GachaNameText[i])
      GachaNameText[i]->text = k < 3 ? talk::T(size_t(55 + k)) + " Lv." + ui::FormatInt(KindLevel(k)) : talk::T(58);
    engine::Image* batch[3] = {Gacha1BtnImage[i], Gacha11BtnImage[i], Gacha55BtnImage[i]};
    const int sizes[3] = {1, 11, 55};
    for (int b = 0; b < 3; ++b)
      talk::Look(batch[b], nullptr, gem >= BatchPrice(k, sizes[b]) ? OnImage : OffImage);
    const int coolDown = AdCoolDown(k);
    // A ready free draw shows the on look, its picture and no caption. During the cool-down the
    // button shows the off look and the time left, with the picture hidden.
    talk::Look(GachaAdsBtnImage[i], nullptr, coolDown <= 0 ? OnImage : OffImage);
    Show(GachaAdsImageObj[i], coolDown <= 0);
    if (GachaAdsBtnText[i]) GachaAdsBtnText[i]->text = coolDown <= 0 ? "" : CoolDownText(coolDown);
  }
  engine::Image* re[3] = {Gacha1ReBtnImage, Gacha11ReBtnImage, Gacha55ReBtnImage};
  engine::Text* reText[3] = {Gacha1ReBtnText, Gacha11ReBtnText, Gacha55ReBtnText};
  const int sizes[3] = {1, 11, 55};
  for (int b = 0; b < 3; ++b) {
    // The re-draw buttons repeat the last chosen kind, so their prices follow gachaKind: 10, 100
    // and 500 after an item batch, 50, 500 and 2500 after a relic one.
    const int price = BatchPrice(gachaKind, sizes[b]);
    const bool affordable = gem >= price;
    talk::Look(re[b], nullptr, affordable ? OnImage : OffImage);
    // An unaffordable caption keeps its last price.
    if (affordable && reText[b]) reText[b]->text = PriceCaption(price);
  }
}

void GachaManager::UpdateAutoGachaCheck() {
  if (!GachaResultPanel || !GachaResultPanel->ActiveSelf()) return;
  for (size_t i = 0; i < 3; ++i) {
    Show(AutoGachaCheckImage[i], isGachaAuto);
    if (GachaAutoText[i]) GachaAutoText[i]->text = talk::T(64);
  }
}

void GachaManager::UpdateLvSlider() {
  // Relics have no level, and the lookups below index up to kMaxLevel - 1, so the bar stays as it
  // is until the table has its full size.
  if (gachaKind < 0 || gachaKind > 2 || gachaLvSum.size() != size_t(kMaxLevel)) return;
  const int level = KindLevel(gachaKind);
  int (record::DataCtrl::*const counters[3])() const = {&record::DataCtrl::hairGachaSum,
                                                         &record::DataCtrl::costumeGachaSum,
                                                         &record::DataCtrl::shoseGachaSum};
  const int draws = (record::DataCtrl::dataCtrl->*counters[gachaKind])();
  if (level < kMaxLevel) {
    if (CurrentLvText) CurrentLvText->text = "Lv." + ui::FormatInt(level);
    if (NextLvText) NextLvText->text = "Lv." + ui::FormatInt(level + 1);
    if (LvSlider) {
      // The bar covers only the current level. With 1500 draws at level 3 the limits are 1000 and
      // 2000, so the maximum is 1000 and the value 500.
      LvSlider->maxValue = float(gachaLvSum[size_t(level)] - gachaLvSum[size_t(level - 1)]);
      LvSlider->value = float(draws - gachaLvSum[size_t(level - 1)]);
    }
  } else {
    if (CurrentLvText) CurrentLvText->text = "Lv." + ui::FormatInt(kMaxLevel);
    if (NextLvText) NextLvText->text = "";
    // There is no threshold beyond the last level, so reading one would leave the table. Equal
    // value and maximum show a full bar instead.
    if (LvSlider) LvSlider->maxValue = LvSlider->value = 100.0f;
  }
}

void GachaManager::LvSliderOnOff() {
  if (LvSliderObj) LvSliderObj->SetActive(!LvSliderObj->ActiveSelf());
}

// One button both opens and closes the panel, depending on whether it is active now. Opening for
// kinds 0 to 2 also makes that kind the current one, which the level bar and the re-draw prices
// then follow.
void GachaManager::GachaProbabilityPanelOnOff(int num) {
  // Another number keeps the kind, name and level of the previous opening.
  const bool itemKind = num >= 0 && num <= 2;
  if (itemKind) gachaKind = num;
  // This flips the bar's state rather than setting it, on opening as well as on closing.
  // GachaProbabilityPanelOff flips it once more, so each opening needs exactly one closing to
  // bring the bar back to where it was.
  LvSliderOnOff();
  if (GachaProbabilityPanel && GachaProbabilityPanel->ActiveSelf()) {
    GachaProbabilityPanel->SetActive(false);
  } else {
    if (itemKind) {
      gachaKindString = talk::T(size_t(42 + num));
      gachaLv = KindLevel(num);
    }
    Show(GachaProbabilityPanel, true);
    const ItemManager* items = ItemManager::instance;
    for (int k = 0; k < 7; ++k) {
      // The same window and clamp as the roll in GachaFun: offset k - 1 from the level. Level 5
      // lists indices 4 to 10, A to L.
      const int g = std::clamp(gachaLv - 1 + k, 0, ItemManager::kGradeCount - 1);
      grade[size_t(k)] = items && size_t(g) < items->ItemGrade.size() ? items->ItemGrade[size_t(g)] : "";
    }
    // Best grade first. The percentages are the band widths of RollOffset written out by hand, for
    // example 120 rolls of 1000 as 12%, and must be kept equal to them.
    if (GachaProbabilityInfoText01)
      GachaProbabilityInfoText01->text = gachaKindString + " " + talk::T(218) + "\n\n" + grade[6] + ": 0.1%\n" +
                                         grade[5] + ": 0.4%\n" + grade[4] + ": 1.5%\n" + grade[3] + ": 6%\n" +
                                         grade[2] + ": 12%\n" + grade[1] + ": 33%\n" + grade[0] + ": 47%\n";
    if (GachaProbabilityInfoText02) GachaProbabilityInfoText02->text = talk::T(63);
    if (GachaProbabilityPanelOffBtn) GachaProbabilityPanelOffBtn->text = talk::T(65);
    // Checked after the flip above, so the bar is filled only if this opening has made it visible.
    if (LvSliderObj && LvSliderObj->ActiveSelf()) UpdateLvSlider();
  }
  talk::PanelSound();
}

void GachaManager::GachaProbabilityPanelOff() {
  LvSliderOnOff();
  Show(GachaProbabilityPanel, false);
  talk::PanelSound();
}

bool GachaManager::Slot(int gachaNum, int i, engine::Image*& bg, engine::Image*& picture, engine::Text*& gradeText,
                        GachaParticleManager*& effect) const {
  // All four lists must reach index i, or the slot is refused and the output pointers stay
  // untouched. A list wired too short therefore leaves a slot unfilled instead of reading past its
  // end.
  auto pick = [&](const auto& bgs, const auto& pictures, const auto& grades, const auto& effects) {
    if (i < 0 || size_t(i) >= bgs.size() || size_t(i) >= pictures.size() || size_t(i) >= grades.size() ||
        size_t(i) >= effects.size())
      return false;
    bg = bgs[size_t(i)];
    picture = pictures[size_t(i)];
    gradeText = grades[size_t(i)];
    effect = effects[size_t(i)];
    return true;
  };
  // The single layout has separate members instead of lists. Any of them may be null, and FillSlot
  // tests each one before using it.
  if (gachaNum == 1 && i == 0) {
    bg = Gacha1BgImage;
    picture = Gacha1ResultImage;
    gradeText = Gacha1ResultGradeText;
    effect = Gacha1Particle;
    return true;
  }
  if (gachaNum == 11) return pick(Gacha11BgImage, Gacha11ResultImage, Gacha11ResultGradeText, Gacha11Particle);
  if (gachaNum == 55) return pick(Gacha55BgImage, Gacha55ResultImage, Gacha55ResultGradeText, Gacha55Particle);
  return false;
}

void GachaManager::FillSlot(int gachaNum, int i, const std::string& sprite, engine::Color bgColor,
                            const std::string& letter, bool effect) {
  engine::Image *bg = nullptr, *picture = nullptr;
  engine::Text* gradeText = nullptr;
  GachaParticleManager* slotEffect = nullptr;
  if (!Slot(gachaNum, i, bg, picture, gradeText, slotEffect)) return;
  if (picture) picture->sprite = sprite;
  if (bg) bg->color = bgColor;
  if (gradeText) gradeText->text = letter;
  if (slotEffect) {
    // Must be set before Reveal: the animation calls ParticleOn later, and that reads the flag to
    // decide whether to throw the effect.
    slotEffect->isParticle = effect;
    slotEffect->Reveal();
  }
}

}  // namespace progress
