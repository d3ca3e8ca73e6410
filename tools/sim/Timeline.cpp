/*
 * Collects samples of the running game, derives milestones from them and moves both to and from
 * text. Live samples and rows read from a CSV enter through Add, which passes the levels to Reach,
 * so a timeline read back gets its milestones by the same rules. The column order is spelled out
 * in CsvHeader, WriteCsv and ReadCsv, and these three must change together.
 */
#include "sim/Timeline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/PlayerManager.h"

namespace sim {

// Reads from the game's global instances, and whichever is absent leaves its fields at 0. Without
// the record only minute and purchases are filled in.
Sample TakeSample(double minute, int purchases) {
  Sample s;
  s.minute = minute;
  s.purchases = purchases;
  const record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return s;
  s.gold = d->gold();
  s.gems = d->gem();
  s.level = d->playerLv();
  s.exp = d->currentExp();
  s.totalDistance = d->totalDistance();
  s.goalLevel = d->runningMachineGoalDistance();
  s.challengeLv = d->challegeLv();
  s.distanceChallengeLv = d->distanceChallegeLv();
  s.waterChallengeLv = d->waterChallegeLv();
  if (const run::PlayerManager* pm = run::PlayerManager::instance) {
    s.speedSum = pm->playerSpeedSum;
    s.maxHpSum = pm->playerMaxHpSum;
    s.goldRewardSum = pm->goldRewardSum;
    s.expRewardSum = pm->expRewardSum;
  }
  if (const progress::ItemManager* items = progress::ItemManager::instance) {
    s.hair = items->currentHair();
    s.costume = items->currentCostume();
    s.shoes = items->currentShose();
    // Relic keys count from 1 and the array from 0, so relicLv[0] holds relic 1. A relic with no
    // entry in the store reads as level 0.
    for (int r = 0; r < 11; ++r)
      s.relicLv[size_t(r)] = d->Store().GetInt(progress::ItemManager::RelicLvKey(r + 1), 0);
  }
  return s;
}

// 29 columns: 17 values, 11 relics and the purchases. ReadCsv compares this text exactly, so
// rewording a column makes it refuse files written earlier.
const char* Timeline::CsvHeader() {
  return "minute,gold,gems,level,exp,total_distance,goal_level,challenge_lv,distance_challenge_lv,"
         "water_challenge_lv,speed_sum,max_hp_sum,gold_reward_sum,exp_reward_sum,hair,costume,shoes,"
         "relic1,relic2,relic3,relic4,relic5,relic6,relic7,relic8,relic9,relic10,relic11,purchases";
}

void Timeline::Add(const Sample& s) {
  rows_.push_back(s);
  Reach("level", s.level, s.minute);
  Reach("goal_level", s.goalLevel, s.minute);
  Reach("challenge_lv", s.challengeLv, s.minute);
  Reach("distance_challenge_lv", s.distanceChallengeLv, s.minute);
  Reach("water_challenge_lv", s.waterChallengeLv, s.minute);
  // The highest of the three worn grades counts: 2, 4 and 3 reach grade 4.
  Reach("grade", std::max({s.hair, s.costume, s.shoes}), s.minute);
}

// best_ keeps the highest value seen for each name, so falling back and climbing again adds
// nothing. The first value seen is recorded alone: a game that starts at level 5 gets no
// milestones for 1 to 4. A later jump from 5 to 8 adds 6, 7 and 8.
void Timeline::Reach(const std::string& what, int value, double minute) {
  auto [it, fresh] = best_.emplace(what, value);
  if (!fresh && value <= it->second) return;
  const int from = fresh ? value : it->second + 1;
  it->second = value;
  // A jump of several steps in one minute reaches each of them then.
  for (int v = from; v <= value; ++v) milestones_.push_back({what, v, minute});
}

void Timeline::WriteCsv(std::ostream& out) const {
  out << CsvHeader() << "\n";
  char line[1024];
  for (const Sample& s : rows_) {
    // %.17g lets doubles read back exactly, while the minute is written as a whole number. The
    // buffer must stay large enough for the longest row, because n is the full length even if the
    // text were cut.
    int n = std::snprintf(line, sizeof line, "%.0f,%.17g,%d,%d,%.17g,%.17g,%d,%d,%d,%d,%.17g,%.17g,%.17g,%.17g,%d,%d,%d",
                          s.minute, s.gold, s.gems, s.level, s.exp, s.totalDistance, s.goalLevel, s.challengeLv,
                          s.distanceChallengeLv, s.waterChallengeLv, s.speedSum, s.maxHpSum, s.goldRewardSum,
                          s.expRewardSum, s.hair, s.costume, s.shoes);
    out.write(line, n);
    for (int lv : s.relicLv) out << ',' << lv;
    out << ',' << s.purchases << "\n";
  }
}

// Rows are added to those already held, so start with an empty timeline to get just the file. On a
// fault the rows before the bad line remain.
std::string Timeline::ReadCsv(std::istream& in) {
  std::string line;
  if (!std::getline(in, line) || line != CsvHeader()) return "not a timeline: the header differs";
  for (int number = 2; std::getline(in, line); ++number) {
    std::vector<double> v;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) {
      char* end = nullptr;
      v.push_back(std::strtod(cell.c_str(), &end));
      // strtod leaves end at the start when it finds no number, which also catches an empty cell
      // between two commas.
      if (end == cell.c_str()) return "line " + std::to_string(number) + ": \"" + cell + "\" is no number";
    }
    // The readers below index v without a check, so the count must be right before they run.
    if (v.size() != 29) return "line " + std::to_string(number) + ": " + std::to_string(v.size()) + " cells, not 29";
    Sample s;
    size_t i = 0;
    // Each call takes the next cell, so the order of the assignments below is the column order.
    auto next = [&] { return v[i++]; };
    auto nextInt = [&] { return int(v[i++]); };
    s.minute = next(); s.gold = next(); s.gems = nextInt(); s.level = nextInt(); s.exp = next();
    s.totalDistance = next(); s.goalLevel = nextInt(); s.challengeLv = nextInt(); s.distanceChallengeLv = nextInt();
    s.waterChallengeLv = nextInt(); s.speedSum = next(); s.maxHpSum = next(); s.goldRewardSum = next();
    s.expRewardSum = next(); s.hair = nextInt(); s.costume = nextInt(); s.shoes = nextInt();
    for (int& lv : s.relicLv) lv = nextInt();
    s.purchases = nextInt();
    Add(s);
  }
  return "";
}

// Milestones of the same minute keep the order of the Reach calls in Add.
void Timeline::WriteMilestones(std::ostream& out) const {
  out << "what,value,minute\n";
  for (const Milestone& m : milestones_) out << m.what << ',' << m.value << ',' << m.minute << "\n";
}

}  // namespace sim
