/*
 * Shows a numbered notice: the number selects words, a colour and a sound, and the box's animation
 * is then triggered. MessageOn hands the number to Compose, which fills a Notice from the language
 * table, the record and a few managers without touching the screen, and then applies the result to
 * the text and the audio. Where a manager or the record is absent, the notice falls back to a
 * zero, an empty text or a general sentence.
 */
#include "ui/MessageManager.h"

#include <algorithm>

#include "events/AdsBuffManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "progress/ShopManager.h"
#include "record/DataCtrl.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "record/SaturatingInt.h"

namespace ui {

MessageManager* MessageManager::instance = nullptr;

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};

std::string T(size_t n) { return LanguageManager::languageManager ? LanguageManager::languageManager->T(n) : ""; }

std::string Number(double amount) {
  return UIManager::instance ? UIManager::instance->ChangeNumber(amount) : FormatWhole(amount);
}

}  // namespace

void MessageManager::MessageOn(int messageKind) {
  // Reset before the lookup, so a number without a notice also loses the colour of the one before
  // it.
  if (MessageText) MessageText->color = kWhite;
  Notice notice;
  if (Compose(messageKind, notice)) {
    if (MessageText && notice.text) MessageText->text = *notice.text;
    if (MessageText) MessageText->color = notice.color;
    if (AudioManager* audio = AudioManager::instance) {
      if (notice.channel == Channel::Msg) audio->PlayMessageEfx(notice.clip);
      else if (notice.channel == Channel::Efx) audio->PlayEfx(notice.clip);
    }
  }
  // Fires even when Compose returned false; the box then plays its animation with the words it
  // already holds.
  if (Message) Message->SetTrigger(kTrigger);
}

bool MessageManager::Compose(int messageKind, Notice& n) const {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  n.color = kWhite;
  // This helper and efx differ only in the channel, which decides whether MessageOn uses
  // PlayMessageEfx or PlayEfx.
  auto msg = [&n](std::string text, const char* clip) {
    n.text = std::move(text);
    n.channel = Channel::Msg;
    n.clip = clip;
  };
  auto efx = [&n](std::string text, const char* clip) {
    n.text = std::move(text);
    n.channel = Channel::Efx;
    n.clip = clip;
  };
  constexpr const char* kNo = "BtnNo01Efx";
  switch (messageKind) {
    case 1: msg(T(167), kNo); return true;
    case 2: msg(T(168), kNo); return true;
    case 3: msg(T(169), kNo); return true;
    case 4: {
      const int gems = events::AdsBuffManager::instance ? events::AdsBuffManager::instance->adsGem : 0;
      msg(T(71) + " " + FormatInt(gems) + T(27) + " " + T(170) + "!", "PurchaseItem");
      return true;
    }
    case 6: efx(T(172), "BuffApply"); return true;
    case 7: efx(T(173), "BuffApply"); return true;
    case 8:
      msg(T(174) + " Lv." + FormatInt(d ? d->playerLv() : 0) + " " + T(175), "LevelUp");
      n.color = kYellow;
      return true;
    case 9: msg(T(176), kNo); return true;
    case 10: {
      const int kind = progress::ItemManager::instance ? progress::ItemManager::instance->currentItemKind : -1;
      efx("", "RefineSuccess");
      // The helper has stored an empty string, which would blank the box. Without a text the box
      // keeps its words when the kind is outside 0 to 3; kind 2 shows T179.
      n.text.reset();
      if (kind >= 0 && kind <= 3) n.text = T(177 + size_t(kind));
      return true;
    }
    case 13: {
      const double gold = progress::ShopManager::instance ? progress::ShopManager::instance->purchasedGold : 0.0;
      msg(Number(gold) + " " + T(18) + " " + T(181), "PurchaseGold");
      return true;
    }
    case 14: msg(T(182), "PurchaseItem"); return true;
    case 15: msg(T(183), kNo); return true;
    case 16: msg(GoalDistanceNotice(), kNo); return true;
    case 17: n.text = T(185); return true;
    // No channel is set, so this notice makes no sound.
    case 18: msg(T(186), kNo); return true;
    // Prints the recorded day less one: a record of 8 shows 7, and no record shows 0.
    case 19: msg(FormatInt(d ? record::AddClamped(d->attendanceDay(), -1) : 0) + T(187), "PurchaseItem"); return true;
    case 20: msg(T(188), kNo); return true;
    case 21: msg(T(189), "PurchaseItem"); return true;
    case 22: msg(T(190), "Message"); return true;
    case 23: msg(T(191), kNo); return true;
    case 24: msg(T(192), kNo); return true;
    case 25:
      efx(T(193), "RefineSuccess");
      n.color = kGreen;
      return true;
    case 26:
      efx(T(194), "RefineFail");
      n.color = kRed;
      return true;
    case 28: msg(T(196), kNo); return true;
    case 31: msg(T(220), kNo); return true;
    case 32: msg(T(227), kNo); return true;
    case 33: msg(T(231), kNo); return true;
    case 34: msg(T(233), "PurchaseGold"); return true;
    case 35: msg(T(234), "PurchaseItem"); return true;
    case 36: msg(T(243), "PurchaseGold"); return true;
    case 37: msg(T(246), kNo); return true;
    case 38: msg(FormatInt(d ? d->userCode() : 0), "Message"); return true;
    default: return false;
  }
}

// The goal of the next distance race, which opens the next longer goal.
std::string MessageManager::GoalDistanceNotice() const {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  const events::OpponentData* data = events::OpponentData::instance;
  if (!d || !data) return T(248);
  const int lv = d->distanceChallegeLv();
  if (lv >= data->availableDistanceLimit || data->distanceGoal.empty()) return T(248);
  // Level 1 reads entry 0, level 2 entry 1. The clamp keeps level 0, or a level beyond the list,
  // on a real entry; it needs the emptiness test above, since an empty list would make the upper
  // bound -1.
  const int entry = std::clamp(record::AddClamped(lv, -1), 0, int(data->distanceGoal.size()) - 1);
  const double g = data->distanceGoal[size_t(entry)];
  std::string distance;
  // The unit is chosen before rounding, so 999.6 prints as "1000 m". Kilometres go through Number,
  // so their decimals are up to ChangeNumber; without a UIManager they are rounded to whole ones
  // and 1500 gives "2 km".
  if (g < 1000.0) distance = FormatWhole(g) + " m";
  else distance = Number(g * double(0.001f)) + " km";
  return T(184) + ": " + distance;
}

}  // namespace ui
