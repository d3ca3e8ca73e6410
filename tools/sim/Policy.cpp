#include "sim/Policy.h"

#include <algorithm>
#include <memory>

#include "events/ChallengeManager.h"
#include "events/DailyRewardManager.h"
#include "progress/AchieveManager.h"
#include "progress/ItemManager.h"
#include "progress/UpgradeManager.h"
#include "record/DataCtrl.h"
#include "ui/PanelOnOffManager.h"

namespace sim {

namespace {

using Panel = ui::PanelOnOffManager::PanelNumber;

// --- steps: each presses at most one button a frame ---------------------------------

Step Open(int panel) {
  return [panel](Context& c) {
    c.bot.OpenPanel(panel);
    return Outcome::Done;
  };
}

Step Close() {
  return [](Context& c) {
    c.bot.ClosePanels();
    return Outcome::Done;
  };
}

Step Click(std::string binding, std::string arg = "") {
  return [binding, arg](Context& c) {
    c.bot.Click(binding, arg);
    return Outcome::Done;
  };
}

// Waits (a few seconds at most) until the button shows, then presses it.
Step ClickWhenShown(std::string binding, std::string arg, double patience) {
  auto since = std::make_shared<double>(-1.0);
  return [=](Context& c) {
    if (*since < 0) *since = c.time;
    if (c.bot.Click(binding, arg) || c.time - *since > patience) return Outcome::Done;
    return Outcome::Again;
  };
}

// Lets the game play for a while (an animation to end) without pressing anything.
Step Wait(double seconds) {
  auto until = std::make_shared<double>(-1.0);
  return [=](Context& c) {
    if (*until < 0) *until = c.time + seconds;
    return c.time >= *until ? Outcome::Done : Outcome::Again;
  };
}

// --- what a collector does ----------------------------------------------------------

int Gems() { return record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->gem() : 0; }

// The best grade of the shown kind that the player owns.
int BestOwned() {
  const progress::ItemManager* items = progress::ItemManager::instance;
  if (!items) return 0;
  for (int g = int(items->itemSum.size()) - 1; g > 0; --g)
    if (items->itemSum[size_t(g)] > 0) return g;
  return 0;
}

// Equips the best owned grade of the shown tab, paging through the list to its row.
Step EquipBest() {
  auto pages = std::make_shared<int>(0);
  return [=](Context& c) {
    const int best = BestOwned();
    if (c.bot.Click("ItemManager.EquipItem", std::to_string(best))) return Outcome::Done;
    if (++*pages > 8 || !c.bot.Click("ItemManager.PageBtn", "1")) return Outcome::Done;
    return Outcome::Again;
  };
}

std::vector<Step> DrawItems(Context&) {
  // The largest batch the gems pay for, of the kind drawn least lately.
  static int kind = 0;
  const char* const methods[] = {"GachaManager.GachaHairBtn", "GachaManager.GachaCostumeBtn",
                                 "GachaManager.GachaShoseBtn", "GachaManager.GachaRelicBtn"};
  const int prices[][3] = {{10, 100, 500}, {10, 100, 500}, {10, 100, 500}, {50, 500, 2500}};
  const int batches[] = {1, 11, 55};
  const int k = kind;
  int batch = -1;
  for (int i = 2; i >= 0 && batch < 0; --i)
    if (Gems() >= prices[k][i]) batch = i;
  if (batch < 0) return {};
  kind = (kind + 1) % 4;
  // The reveal takes a little over a second; closing it early is refused.
  return {Open(Panel::Gacha), Click(methods[k], std::to_string(batches[batch])), Wait(1.6),
          ClickWhenShown("GachaManager.GachaResultPanelOff", "", 5.0), Close()};
}

std::vector<Step> CombineAndWear(Context&) {
  std::vector<Step> steps = {Open(Panel::ItemsAndRelics)};
  for (int kind = 0; kind < 3; ++kind) {
    steps.push_back(Click("ItemManager.TabChange", std::to_string(kind)));
    steps.push_back(Click("ItemManager.CombineAllBtn"));
    steps.push_back(EquipBest());
  }
  // On the relic tab the same button refines every relic it can.
  steps.push_back(Click("ItemManager.TabChange", "3"));
  steps.push_back(Click("ItemManager.CombineAllBtn"));
  steps.push_back(Close());
  return steps;
}

// --- what a spender does ---------------------------------------------------------------

double Gold() { return record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->gold() : 0.0; }

// The gold row that costs least and can still grow, or -1 when none is affordable.
int CheapestUpgrade() {
  const progress::UpgradeManager* up = progress::UpgradeManager::instance;
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!up || !d) return -1;
  const bool sprintMaxed = d->playerSprintProbability() >= 1000;
  int best = -1;
  for (int row : {0, 1, 2, 3, 4, 6}) {
    if (row == 2 && sprintMaxed) continue;
    if (row == 6 && (!sprintMaxed || d->playerSuperSprintProbability() >= 1000)) continue;
    if (size_t(row) >= up->upgradeCost.size()) continue;
    const double cost = up->upgradeCost[size_t(row)];
    if (cost <= Gold() && (best < 0 || cost < up->upgradeCost[size_t(best)])) best = row;
  }
  return best;
}

// Buys the cheapest row, again every frame while the gold lasts (at most a few dozen).
Step BuyWhileAffordable() {
  auto left = std::make_shared<int>(40);
  return [=](Context& c) {
    const int row = CheapestUpgrade();
    if (row < 0 || --*left <= 0 || !c.bot.Click("UpgradeManager.UpgradeBtn", std::to_string(row))) return Outcome::Done;
    return Outcome::Again;
  };
}

std::vector<Step> BuyUpgrades(Context&) {
  if (CheapestUpgrade() < 0) return {};
  return {Open(Panel::Upgrades), BuyWhileAffordable(), Close()};
}

// Claims every line of the achievement panel that pays now.
std::vector<Step> ClaimAchievements(Context&) {
  const progress::AchieveManager* ach = progress::AchieveManager::instance;
  if (!ach) return {};
  std::vector<Step> steps;
  for (int n = 0; n < 8; ++n)
    if (ach->IsClaimable(n)) steps.push_back(Click("AchieveManager.GetAchieveRewardBtn", std::to_string(n)));
  if (steps.empty()) return {};
  steps.insert(steps.begin(), Open(Panel::Achievements));
  steps.push_back(Close());
  return steps;
}

// Gems the draws do not need buy gold when the next upgrade is out of reach.
std::vector<Step> ExchangeGems(Context&) {
  if (Gems() < 1000 || CheapestUpgrade() >= 0) return {};
  return {Open(Panel::Shop), Click("ShopManager.PurchaseGold", "0"), Close()};
}

// --- what a racer does -----------------------------------------------------------------

// A race the bot has just lost waits longer each time before it is tried again.
struct RaceMemory {
  double retryAt[3] = {0, 0, 0};
  int losses[3] = {0, 0, 0};
  int levelBefore[3] = {0, 0, 0};
};

int RaceLevel(int kind) {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return 0;
  return kind == 0 ? d->challegeLv() : kind == 1 ? d->distanceChallegeLv() : d->waterChallegeLv();
}

int CoolDown(int kind) {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return 1;
  return kind == 0 ? d->challengeCoolTimeRemain() : kind == 1 ? d->challengeDistanceCoolTimeRemain()
                                                              : d->waterChallengeCoolTimeRemain();
}

// Taps as fast as a keen player (about eight a second) until the race is decided.
Step RunTheRace() {
  auto next = std::make_shared<double>(0.0);
  auto since = std::make_shared<double>(-1.0);
  return [=](Context& c) {
    const events::ChallengeManager* races = events::ChallengeManager::instance;
    if (*since < 0) *since = c.time;
    if (!races || races->AnyFinished() || c.time - *since > 200.0) return Outcome::Done;
    if (c.time >= *next && c.bot.TapStage()) *next = c.time + 0.125;
    return Outcome::Again;
  };
}

// Collects: the tripled reward after a watched video when the race was won, else closes.
Step Collect(std::shared_ptr<RaceMemory> memory, int kind) {
  return [=](Context& c) {
    const events::ChallengeManager* races = events::ChallengeManager::instance;
    const bool won = races && races->isWin;
    // A lost race has only its OK button (result 0).
    if (!c.bot.Click(won ? "ChallengeManager.AdsRewardx3Btn" : "ChallengeManager.ChallengeResultBtn", won ? "" : "0"))
      return Outcome::Done;
    if (won) {
      memory->losses[kind] = 0;
    } else {
      memory->losses[kind] = std::min(memory->losses[kind] + 1, 6);
      memory->retryAt[kind] = c.time + 300.0 * double(1 << memory->losses[kind]);
    }
    return Outcome::Done;
  };
}

std::vector<Step> Race(Context& c, std::shared_ptr<RaceMemory> memory) {
  const char* const starts[] = {"ChallengeManager.ChallengeStart", "ChallengeManager.DistanceChallengeStart",
                                "ChallengeManager.WaterChallengeStart"};
  const int panels[] = {Panel::PlainChallenges, Panel::DistanceChallenges, Panel::WaterChallenges};
  const int last[] = {50, 51, 26};
  for (int kind = 0; kind < 3; ++kind) {
    const int level = RaceLevel(kind);
    if (CoolDown(kind) > 0 || c.time < memory->retryAt[kind] || level < 1 || level > last[kind]) continue;
    std::vector<Step> steps = {Open(panels[kind])};
    std::string arg = std::to_string(level);
    if (kind == 0) {
      // Plain races are listed ten to a tab.
      steps.push_back(Click("OpponentData.ChallengeTabChange", std::to_string((level - 1) / 10)));
      arg = std::to_string((level - 1) % 10 + 1);
    }
    steps.push_back(Click(starts[kind], arg));
    steps.push_back(RunTheRace());
    steps.push_back(Wait(1.8));  // the result's buttons come after a moment
    steps.push_back(Collect(memory, kind));
    return steps;
  }
  return {};
}

Habit Racing() {
  auto memory = std::make_shared<RaceMemory>();
  return {"race", 20.0, [memory](Context& c) { return Race(c, memory); }};
}

// Moves the treadmill's goal up to the longest one the distance races have opened.
Step RaiseGoal() {
  auto left = std::make_shared<int>(60);
  return [=](Context& c) {
    const record::DataCtrl* d = record::DataCtrl::dataCtrl;
    if (!d || --*left <= 0 || d->runningMachineGoalDistance() >= std::min(d->distanceChallegeLv() - 1, 50))
      return Outcome::Done;
    c.bot.Click("GoalManager.ChangeGoalDistance", "1");
    return Outcome::Again;
  };
}

std::vector<Step> ClimbGoals(Context&) {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d || d->runningMachineGoalDistance() >= std::min(d->distanceChallegeLv() - 1, 50)) return {};
  return {Open(Panel::RunningMachine), RaiseGoal(), Close()};
}

// --- the day's rewards --------------------------------------------------------------------

// Opens the attendance calendar, waits for the network time, and takes today's gems.
std::vector<Step> Attend(Context&) {
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d || d->rewardReceived() == 1) return {};
  const std::string today = std::to_string(d->attendanceDay() % 10);
  return {Click("DailyRewardManager.DailyRewardPanelOnOff"), Wait(0.5),
          Click("DailyRewardManager.GetRewardBtn", today), Click("DailyRewardManager.DailyRewardPanelOnOff")};
}

// Takes the earnings of the time away, fivefold after a video.
std::vector<Step> CollectOffline(Context& c) {
  if (!c.bot.CanClick("DailyRewardManager.GetOffLineAdsReward")) return {};
  return {Click("DailyRewardManager.GetOffLineAdsReward")};
}

Habit Upgrading() { return {"buy upgrades", 15.0, BuyUpgrades}; }
Habit Climbing() { return {"longer goals", 60.0, ClimbGoals}; }
Habit Claiming() { return {"claim achievements", 60.0, ClaimAchievements}; }
Habit Exchanging() { return {"exchange gems", 300.0, ExchangeGems}; }
Habit Attending() { return {"attendance", 600.0, Attend}; }
Habit Returning() { return {"offline earnings", 1.0, CollectOffline}; }

Habit Drawing() { return {"draw items", 45.0, DrawItems}; }
Habit Combining() { return {"combine, wear, refine", 120.0, CombineAndWear}; }

// --- the policies ---------------------------------------------------------------------

Policy Idle() { return {"idle", "auto touch only: the game left running", 0.0, true, {}}; }

Policy Tapper() { return {"tapper", "taps five times a second, buys nothing", 5.0, true, {}}; }

Policy Collector() {
  return {"collector", "taps, draws items with its gems, combines, wears the best and refines relics", 5.0, true,
          {Drawing(), Combining()}};
}

Policy Spender() {
  return {"spender", "taps and buys the cheapest upgrade whenever the gold allows", 5.0, true, {Upgrading()}};
}

Policy Racer() {
  return {"racer", "taps, buys upgrades and races whenever a race is off its cool-down", 5.0, true,
          {Racing(), Climbing(), Upgrading()}};
}

Policy All() {
  return {"all",
          "everything a keen player does: races, upgrades, draws, combines, claims, exchanges, attends, "
          "comes back for the offline earnings",
          5.0,
          true,
          {Returning(), Racing(), Climbing(), Upgrading(), Drawing(), Combining(), Claiming(), Exchanging(), Attending()}};
}

}  // namespace

const std::vector<Policy>& Policies() {
  static const std::vector<Policy> all = {Idle(), Tapper(), Spender(), Collector(), Racer(), All()};
  return all;
}

const Policy* FindPolicy(const std::string& name) {
  for (const Policy& p : Policies())
    if (p.name == name) return &p;
  return nullptr;
}

std::string PolicyNames() {
  std::string names;
  for (const Policy& p : Policies()) names += (names.empty() ? "" : ", ") + p.name;
  return names;
}

}  // namespace sim
