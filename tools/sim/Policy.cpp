#include "sim/Policy.h"

#include <algorithm>
#include <memory>

#include "progress/ItemManager.h"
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

Habit Drawing() { return {"draw items", 45.0, DrawItems}; }
Habit Combining() { return {"combine, wear, refine", 120.0, CombineAndWear}; }

// --- the policies ---------------------------------------------------------------------

Policy Idle() { return {"idle", "auto touch only: the game left running", 0.0, true, {}}; }

Policy Tapper() { return {"tapper", "taps five times a second, buys nothing", 5.0, true, {}}; }

Policy Collector() {
  return {"collector", "taps, draws items with its gems, combines, wears the best and refines relics", 5.0, true,
          {Drawing(), Combining()}};
}

}  // namespace

const std::vector<Policy>& Policies() {
  static const std::vector<Policy> all = {Idle(), Tapper(), Collector()};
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
