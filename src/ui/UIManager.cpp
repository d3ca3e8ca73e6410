/*
 * Redraws the main scene's display from the saved data and the player, race and event managers,
 * and runs the fever meter. Update pulls current values every frame, while bar maximums change
 * only in SliderSetting and ChallengeSliderValueSetting, so those have to be called again when a
 * level, a maximum or a race changes. Fever writes back to the data: AddFeverCount fills the
 * stored meter, and a repeating routine drains it and blinks the bar. Update stops early without
 * saved data, which is what lets the per-frame methods dereference it unchecked.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/HudDistance.h"
#include "ui/LanguageManager.h"
#include "ui/NumberFormat.h"
#include "record/SaturatingInt.h"

namespace ui {

UIManager* UIManager::instance = nullptr;

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kCoolDownGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kGoldModeDistance = engine::Color::Rgb(255, 218, 0);
const engine::Color kAutoTouchFill = engine::Color::Rgb(0, 187, 255);

const std::string& T(size_t n) {
  // The function returns a reference, so the fallback needs a string that outlives the call.
  static const std::string empty;
  return LanguageManager::languageManager ? LanguageManager::languageManager->T(n) : empty;
}

void SetText(engine::Text* t, const std::string& value) {
  if (t) t->text = value;
}

void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A course table entry, the index brought into the table.
double Entry(const std::vector<double>& table, int index) {
  if (table.empty()) return 0.0;
  // In a table of 10, index 12 gives entry 9 and index -1 gives entry 0.
  return table[size_t(std::clamp(index, 0, int(table.size()) - 1))];
}

// A fill image drawn over its bar shows the bar's fraction.
void FollowBar(engine::Image* fill, const engine::Bar* bar) {
  if (fill && bar) fill->fillAmount = bar->Fraction();
}

// A race bar's portrait rides on the bar at its fraction.
void SetBar(engine::Bar* bar, float value, engine::Image* rider = nullptr) {
  if (!bar) return;
  bar->value = value;
  // The position is measured from the bar's centre, so only a direct child of the bar is moved. At
  // fraction 0.75 on a bar 400 wide, x is 0.25 * 400 = 100.
  if (rider && rider->Parent() == bar) rider->position.x = (bar->Fraction() - 0.5f) * bar->size.x;
}

// Ten courses share one tint: courses 0 to 9 use entry 0, and course 37 uses entry 3.
void SetTint(engine::Image* image, const std::array<engine::Color, 5>& colors, int course) {
  // Courses 50 and above have no tint of their own; the bar keeps the one it has.
  const int entry = course / 10;
  if (image && entry >= 0 && entry < int(colors.size())) image->color = colors[size_t(entry)];
}

void PlayMusic(const char* clip) {
  if (!AudioManager::instance) return;
  AudioManager::instance->StopMusic();
  AudioManager::instance->PlayMusic(clip);
}

bool IsGoldMode() { return events::GoldModeManager::instance && events::GoldModeManager::instance->isGoldMode; }

}  // namespace

void UIManager::Awake() { instance = this; }

void UIManager::OnDestroy() {
  // If another manager has already registered itself in Awake, destroying this one must not clear
  // that registration.
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  SetShown(ChallengeSlider, false);
  SetShown(DistanceChallengeSlider, false);
  SetShown(WaterChallengeSlider, false);
  // Keeps the resting colours before anything overwrites them: recovery turns the health fill red
  // and fever blinks its own fill, and both return to the values saved here.
  if (HpSliderFill) HpSliderColor = HpSliderFill->color;
  if (FeverSliderFill) FeverSliderColor = FeverSliderFill->color;
  DistanceChallengeRemainTimeMax = 30.0f;
  WaterChallengeRemainTimeMax = 30.0f;
  feverColor = engine::Color::Rgb(0, 141, 255);
  stageColor = {engine::Color::Rgb(193, 38, 48), engine::Color::Rgb(255, 181, 88),
                engine::Color::Rgb(132, 149, 159), engine::Color::Rgb(255, 255, 255),
                engine::Color::Rgb(238, 234, 226)};
  WaterColor = engine::Color::Rgb(76, 146, 255);
}

void UIManager::Update(float) {
  if (!record::DataCtrl::dataCtrl) return;
  UpdateGoldGemText();
  AddAmountTextScaleUpdate();
  UpdateDistanceText();
  SliderUpdate();
  UpdateChallengeBtnText();
  UpdateAdsUiBtnSliderUpdate();
  UpdateArrowText();
}

// --- called by others ---

void UIManager::SliderSetting() {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  const run::PlayerManager* player = run::PlayerManager::instance;
  if (!d || !player) return;
  if (ExpSlider) {
    const float max = float(ExpBarScaled(ExpNeed()));
    // From about level 220 even the scaled requirement leaves single precision; the bar
    // then shows the same fraction on a scale of 1 instead of turning infinite.
    expBarAsFraction_ = !std::isfinite(max);
    // The flag set above stays in force until the next call, so SliderUpdate keeps writing values
    // on the same scale as this maximum.
    ExpSlider->maxValue = expBarAsFraction_ ? 1.0f : max;
  }
  if (HpSlider) HpSlider->maxValue = float(player->playerMaxHpSum);
  if (FeverSldier) FeverSldier->maxValue = float(player->feverMaxCount);
}

// The experience the bar spans: the current level's requirement, the last one at the top.
double UIManager::ExpNeed() const {
  const record::GameManager* gm = record::GameManager::instance;
  if (!gm || !run::PlayerManager::instance) return 0.0;
  const int lv = record::DataCtrl::dataCtrl->playerLv();
  const int maxLv = run::PlayerManager::instance->playerMaxLv;
  return lv < maxLv ? gm->LvExpAt(lv) : gm->LvExpAt(maxLv - 1);
}

// Both the requirement and the current experience pass through here, so the scale cancels out and
// the bar's fraction is unchanged. Scaling only one of them would make the bar jump at
// kExpScaleLevel.
double UIManager::ExpBarScaled(double exp) const {
  return record::DataCtrl::dataCtrl->playerLv() >= kExpScaleLevel ? exp * double(kExpSliderScale) : exp;
}

void UIManager::LvTextUpdate() {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!LvText || !d) return;
  const int lv = d->playerLv();
  const int maxLv = run::PlayerManager::instance ? run::PlayerManager::instance->playerMaxLv : 1000;
  LvText->text = "Lv." + FormatInt(lv) + (lv >= maxLv ? "(Max)" : "");
}

void UIManager::ChallengeSliderValueSetting() {
  // Call this once the race's flag is set, since the flags choose which bars are prepared. A plain
  // race must already have its total distance; the two timed races look theirs up here and store
  // it in the challenge manager. They also get a full clock, so a call in the middle of a race
  // would refill the time.
  events::ChallengeManager* c = events::ChallengeManager::instance;
  const events::OpponentData* data = events::OpponentData::instance;
  if (!c) return;
  auto prepare = [](engine::Bar* bar, double max) {
    if (!bar) return;
    bar->maxValue = float(max);
    bar->value = 0.0f;
  };
  if (c->isChallenge) {
    prepare(PlayerSlider, c->challengeTotalDistance);
    prepare(OpponentSlider, c->challengeTotalDistance);
  } else if (c->isDistanceChallenge && data) {
    c->challengeTotalDistance = Entry(data->distanceGoal, c->distanceNum);
    prepare(PlayerSliderInDistance, c->challengeTotalDistance);
    if (DistanceChallengeTimeSlider) DistanceChallengeTimeSlider->maxValue = DistanceChallengeRemainTimeMax;
    DistanceChallengeRemainTime = DistanceChallengeRemainTimeMax;
  } else if (c->isWaterChallenge && data) {
    c->challengeTotalDistance = Entry(data->waterDistanceGoal, c->waterDistanceNum);
    prepare(PlayerSliderInWater, c->challengeTotalDistance);
    if (WaterChallengeTimeSlider) WaterChallengeTimeSlider->maxValue = WaterChallengeRemainTimeMax;
    WaterChallengeRemainTime = WaterChallengeRemainTimeMax;
  }
}

void UIManager::UIOff() {
  // Dropping the pending call restarts the one-second wait, so amounts gained in quick succession
  // stay visible until a second after the last one.
  CancelInvoke("UIOffInvoke");
  Invoke("UIOffInvoke", 1.0f, [this] { UIOffInvoke(); });
}

void UIManager::UIOffInvoke() {
  SetText(ExpAddAmountText, "");
  SetText(GoldAddAmountText, "");
}

void UIManager::UpdateText() {
  SetText(RunnersHighText, T(53));
  for (size_t k = 0; k < BtnText.size(); ++k) SetText(BtnText[k], T(k));
}

std::string UIManager::ChangeNumber(std::string_view digits) const {
  const int language = record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->Language() : 1;
  // Records the unit table of the language used for this number, so the member follows a language
  // change at the next conversion.
  unit = &UnitTableFor(language);
  return ui::ChangeNumber(digits, language);
}

std::string UIManager::ChangeNumber(double amount) const { return ChangeNumber(FormatWhole(amount)); }

// --- the fever meter ---

void UIManager::AddFeverCount() {
  run::PlayerManager* player = run::PlayerManager::instance;
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!player || !d || player->isFever) return;
  const float max = float(player->feverMaxCount);
  // A meter that is already full is left to FeverFlagFromMeter, which turns fever on for it.
  if (d->feverCount() >= max) return;
  d->set_feverCount(d->feverCount() + 1.0f);
  // Only the step that fills the meter goes on: with a maximum of 50, the call that takes it from
  // 49 to 50 starts fever.
  if (d->feverCount() < max) return;
  // The flag has to be up before AbilitySumUpdate, because the sums depend on it.
  player->isFever = true;
  SetShown(RunnersHighTextObj, true);
  player->AbilitySumUpdate();
  StartFeverMode();
  if (!IsGoldMode()) PlayMusic("FeverBGM");
}

bool UIManager::IsFeverModeRunning() const {
  // The handle is not reset when the routine ends by itself, so a non-zero value alone does not
  // prove that it is still running.
  return feverMode_ != 0 && scene->GetGame().scheduler.IsRunning(feverMode_);
}

void UIManager::StartFeverMode() {
  if (IsFeverModeRunning()) StopRoutine(feverMode_);
  // The first drain comes one step after the start.
  bool first = true;
  // The returned number is the wait before the next step, and a negative one ends the routine. The
  // lambda is mutable so that its own copy of `first` is remembered between steps.
  feverMode_ = StartRoutine([this, first]() mutable {
    if (first) {
      first = false;
      return 0.05f;
    }
    return FeverModeStep();
  });
}

float UIManager::FeverModeStep() {
  run::PlayerManager* player = run::PlayerManager::instance;
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!player || !d) return -1.0f;
  if (player->isFever) {
    // Each step takes half a percent of the maximum, so a full meter lasts about 200 steps of 0.05
    // seconds, or ten seconds, whatever its size.
    const float left = d->feverCount() - 0.005f * float(player->feverMaxCount);
    if (left <= 0.0f) {
      d->set_feverCount(0.0f);
      player->isFever = false;
      player->AbilitySumUpdate();
      const events::ChallengeManager* c = events::ChallengeManager::instance;
      // A race gets its music back even in gold mode; outside a race, gold mode leaves the current
      // music alone.
      if (c && c->AnyRace()) PlayMusic("ChallengeBGM");
      else if (!IsGoldMode()) PlayMusic("MainBGM");
    } else {
      d->set_feverCount(left);
    }
  }
  if (FeverSliderFill) {
    // The fill's present colour serves as the blink state: each step swaps it between feverColor
    // and white and picks the matching effect sprite, 1 with white and 0 with feverColor.
    const bool lit = FeverSliderFill->color == feverColor;
    FeverSliderFill->color = lit ? kWhite : feverColor;
    if (FeverImage) FeverImage->sprite = FeverEffectSprite[lit ? 1 : 0];
  }
  // Tested apart from the drain because FeverFlagFromMeter can also switch fever off between
  // steps; the routine then cleans up here at its next step. It comes after the blink, which would
  // otherwise paint over the restored colour.
  if (!player->isFever) {
    SetShown(RunnersHighTextObj, false);
    if (FeverSliderFill) FeverSliderFill->color = FeverSliderColor;
    return -1.0f;
  }
  return 0.05f;
}

// The HUD keeps the fever flag in line with the stored meter (a meter left full by a
// restart or a race turns fever on). A fever switched on here drains like any other, so
// it always ends; either switch changes an input of the ability sums.
void UIManager::FeverFlagFromMeter() {
  run::PlayerManager* player = run::PlayerManager::instance;
  const float count = record::DataCtrl::dataCtrl->feverCount();
  if (!player->isFever && count >= float(player->feverMaxCount)) {
    player->isFever = true;
    SetShown(RunnersHighTextObj, true);
    player->AbilitySumUpdate();
    if (!IsFeverModeRunning()) StartFeverMode();
  } else if (player->isFever && count <= 0.0f) {
    player->isFever = false;
    player->AbilitySumUpdate();
  }
}

// --- every frame ---

void UIManager::UpdateGoldGemText() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  SetText(GoldText, ChangeNumber(d.gold()));
  const std::string gems = ChangeNumber(double(d.gem()));
  SetText(GemText, gems);
  SetText(GemTextSub, gems);
}

void UIManager::AddAmountTextScaleUpdate() {
  // The pop-up texts shrink by 0.1 a frame until they are back at about normal size: one set to
  // 1.5 takes around five frames. The step counts frames, not seconds.
  for (engine::Object* pop : {ExpAddAmountTextTransfom, GoldAddAmountTextTransform}) {
    if (pop && pop->scale.x > 1.0f) pop->scale = {pop->scale.x - 0.1f, pop->scale.y - 0.1f};
  }
}

void UIManager::UpdateDistanceText() {
  const events::ChallengeManager* c = events::ChallengeManager::instance;
  const events::OpponentData* data = events::OpponentData::instance;
  if (c && c->isChallenge) {
    // In a plain race the two strings are still refreshed although the line itself is blanked, so
    // the members stay current for other readers.
    currentDistanceString = CurrentDistanceForm(c->challengeCurrentDistance);
    GoalDistanceString = ChallengeGoalForm(c->challengeTotalDistance);
    SetText(DistanceText, "");
    return;
  }
  auto timedRace = [&](double current, double goal, float remain, engine::Text* clock) {
    currentDistanceString = CurrentDistanceForm(current);
    GoalDistanceString = GoalDistanceForm(goal);
    SetText(DistanceText, currentDistanceString + " / " + GoalDistanceString);
    SetText(clock, ChangeNumber(double(remain)) + " " + T(22));
  };
  if (c && c->isDistanceChallenge && data) {
    timedRace(c->distanceChallengeCurrentDistance, Entry(data->distanceGoal, c->distanceNum),
              DistanceChallengeRemainTime, DistanceChallengeTimeText);
    return;
  }
  if (c && c->isWaterChallenge && data) {
    timedRace(c->waterChallengeCurrentDistance, Entry(data->waterDistanceGoal, c->waterDistanceNum),
              WaterChallengeRemainTime, WaterChallengeTimeText);
    return;
  }
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const run::GoalManager* goals = run::GoalManager::instance;
  currentDistanceString = CurrentDistanceForm(d.currentDistance());
  if (IsGoldMode()) {
    // The stored level counts from one and the table from zero: level 1 reads entry 0. A level of
    // 0 gives index -1, which Entry also brings to the first entry.
    const double goal = goals ? Entry(goals->goldModeDistance, record::AddClamped(d.distanceChallegeLv(), -1)) : 0.0;
    GoalDistanceString = GoldModeGoalForm(goal);
    if (DistanceText) DistanceText->color = kGoldModeDistance;
  } else {
    const double goal = goals ? Entry(goals->goalDistance, d.runningMachineGoalDistance()) : 0.0;
    GoalDistanceString = GoalDistanceForm(goal);
    // The text keeps its colour between frames, so white has to be written back here after gold
    // mode has tinted it.
    if (DistanceText) DistanceText->color = kWhite;
  }
  SetText(DistanceText, currentDistanceString + " / " + GoalDistanceString);
}

void UIManager::SliderUpdate() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  run::PlayerManager* player = run::PlayerManager::instance;
  if (!player) return;
  // The mode chosen in SliderSetting decides the scale. As a fraction, the value is capped at 1
  // when the experience exceeds the requirement, and a requirement of zero shows an empty bar
  // instead of dividing by it.
  if (expBarAsFraction_) {
    const double need = ExpNeed();
    SetBar(ExpSlider, need > 0.0 ? float(std::min(1.0, d.currentExp() / need)) : 0.0f);
  } else {
    SetBar(ExpSlider, float(ExpBarScaled(d.currentExp())));
  }

  SetBar(FeverSldier, d.feverCount());
  // Runs after the bar has its value and may change the fever flag; the meter itself is left as
  // stored, so the fill below matches the bar.
  FeverFlagFromMeter();
  FollowBar(FeverSliderFill, FeverSldier);

  SetBar(HpSlider, float(d.playerCurrentHp()));
  SetText(HpSliderText, ChangeNumber(d.playerCurrentHp()) + " / " + ChangeNumber(player->playerMaxHpSum));
  // Written every frame, so the saved colour returns as soon as recovery ends.
  if (HpSliderFill) HpSliderFill->color = player->isHpRecovering ? kRed : HpSliderColor;
  // Has to follow SetBar, or the fill would show the previous frame's fraction.
  FollowBar(HpSliderFill, HpSlider);

  UpdateChallengeSliders();
}

// The racers' portraits on the bars: the opponent's icon, and the runner in its worn hair.
void UIManager::UpdateRacerIcons(int opponentNum) {
  const progress::ItemManager* items = progress::ItemManager::instance;
  // The worn grade of item kind 0 selects the picture: grade 3 gives "player_portrait@3". Without
  // an item manager it is grade 0.
  const std::string player = "player_portrait@" + std::to_string(items ? items->WornGrade(0) : 0);
  for (engine::Image* icon : {ChanllengePlayerIconImage, DistanceChallengePlayerIconImage, WaterChallengePlayerIconImage})
    if (icon) icon->sprite = player;
  const events::OpponentData* data = events::OpponentData::instance;
  // An opponent number with no icon in the list leaves the previous picture in place.
  if (ChallengeOpponentIconImage && data && opponentNum >= 0 && size_t(opponentNum) < data->OpponentIconSprite.size())
    ChallengeOpponentIconImage->sprite = data->OpponentIconSprite[size_t(opponentNum)];
}

void UIManager::UpdateChallengeSliders() {
  const events::ChallengeManager* c = events::ChallengeManager::instance;
  if (!c) return;
  // Repeated each frame of a race, so a change of the worn item shows at once. The timed races
  // pass through here too, for the runner's portrait.
  if (c->AnyRace()) UpdateRacerIcons(c->opponentNum);
  if (c->isChallenge) {
    SetBar(PlayerSlider, float(c->challengeCurrentDistance), ChanllengePlayerIconImage);
    SetBar(OpponentSlider, float(c->challengeOpponentDistance), ChallengeOpponentIconImage);
    SetTint(ChallengeBarImage, stageColor, c->opponentNum);
  } else if (c->isDistanceChallenge) {
    SetBar(PlayerSliderInDistance, float(c->distanceChallengeCurrentDistance), DistanceChallengePlayerIconImage);
    SetBar(DistanceChallengeTimeSlider, DistanceChallengeRemainTime);
    SetTint(DistanceChallegeBarImage, stageColor, c->distanceNum);
  } else if (c->isWaterChallenge) {
    SetBar(PlayerSliderInWater, float(c->waterChallengeCurrentDistance), WaterChallengePlayerIconImage);
    SetBar(WaterChallengeTimeSlider, WaterChallengeRemainTime);
    if (WaterChallengeBarImage) WaterChallengeBarImage->color = WaterColor;
  }
}

void UIManager::UpdateChallengeBtnText() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const events::ChallengeManager* c = events::ChallengeManager::instance;
  struct Kind {
    int coolDown;
    bool running;
    engine::Text* caption;
    engine::Image* button;
    const std::string& sprite;
    size_t idleText;
  };
  const Kind kinds[] = {
      {d.challengeCoolTimeRemain(), c && c->isChallenge, ChallengeBtnText, ChallengeBtnImage, ChallengeBtnSprite, 7},
      {d.challengeDistanceCoolTimeRemain(), c && c->isDistanceChallenge, DistanceChallengeBtnText,
       DistanceChallengeBtnImage, DistanceChallengeSprite, 6},
      {d.waterChallengeCoolTimeRemain(), c && c->isWaterChallenge, WaterChallengeBtnText, WaterChallengeBtnImage,
       WaterChallengeSprite, 244},
  };
  for (const Kind& k : kinds) {
    // A cool-down takes priority over a running race: the button turns grey and counts down.
    // Without one, a running race makes it the give-up button, and otherwise it shows its own
    // sprite and idle text.
    const bool cooling = k.coolDown > 0;
    const bool givingUp = !cooling && k.running;
    SetText(k.caption, cooling ? FormatInt(k.coolDown) + T(22) : givingUp ? T(12) : T(k.idleText));
    if (!k.button) continue;
    ApplyLook(*k.button, givingUp ? GiveUpSprite : k.sprite);
    k.button->color = cooling ? kCoolDownGrey : kWhite;
  }
}

void UIManager::UpdateAdsUiBtnSliderUpdate() {
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  const events::AdsBuffManager* ads = events::AdsBuffManager::instance;
  if (!ads) return;
  const float max = float(ads->adsCoolTimeMax);
  auto fill = [max](engine::Image* image, int remain) {
    // The division is done in float because whole numbers would give 0 for any remainder below the
    // maximum: 150 of 600 fills 0.25 of the image.
    if (image) image->fillAmount = float(remain) / max;
  };
  fill(AutoBtnSlider, d.adsAutoTouchRemainTime());
  fill(AdsBuffx2BtnSlider, d.adsX2BuffRemainTime());
  fill(AdsGoldExpBtnSlider, d.adsX2GoldRemainTime());
  if (AutoBtnSlider) AutoBtnSlider->color = kAutoTouchFill;
  // The auto-touch button stays visible with no time left, unlike the two below, which disappear
  // when their time runs out.
  SetShown(AutoBtn, true);
  SetShown(AdsBuffx2Btn, d.adsX2BuffRemainTime() > 0);
  SetShown(AdsGoldExpBtn, d.adsX2GoldRemainTime() > 0);
}

void UIManager::UpdateArrowText() {
  const events::ChallengeManager* c = events::ChallengeManager::instance;
  if (!c || !c->isChallenge) {
    SetShown(RightArrow, false);
    SetShown(LeftArrow, false);
    return;
  }
  // The gap carries no sign; the side comes from which arrow is active. This method only hides the
  // arrows outside a plain race and never shows one, so during the race it writes to whichever is
  // already active.
  const float gap = float(std::fabs(c->challengeCurrentDistance - c->challengeOpponentDistance));
  distanceString = GapDistanceForm(gap);
  if (RightArrow && RightArrow->ActiveSelf()) SetText(RightArrowInfoText, distanceString);
  if (LeftArrow && LeftArrow->ActiveSelf()) SetText(LeftArrowInfoText, distanceString);
}

}  // namespace ui
