#pragma once
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace sim {

// The state of the game at one moment, as the timeline keeps it.
struct Sample {
  double minute = 0;
  double gold = 0;
  int gems = 0;
  int level = 0;
  double exp = 0;
  double totalDistance = 0;
  int goalLevel = 0;
  int challengeLv = 0, distanceChallengeLv = 0, waterChallengeLv = 0;
  double speedSum = 0, maxHpSum = 0, goldRewardSum = 0, expRewardSum = 0;
  int hair = 0, costume = 0, shoes = 0;  // worn grades
  std::array<int, 11> relicLv{};
  int purchases = 0;  // presses of the bot so far
};

// Reads the sample off the running game scene.
Sample TakeSample(double minute, int purchases);

// One sample a simulated minute, and the first time each milestone was reached.
class Timeline {
public:
  void Add(const Sample& s);
  const std::vector<Sample>& Rows() const { return rows_; }
  void WriteCsv(std::ostream& out) const;
  // Reads back what WriteCsv wrote (the samples; milestones follow from them). "" or the fault.
  std::string ReadCsv(std::istream& in);
  void WriteMilestones(std::ostream& out) const;
  static const char* CsvHeader();
  // (what, value, minute) of every milestone, in the order reached.
  struct Milestone {
    std::string what;
    int value;
    double minute;
  };
  const std::vector<Milestone>& Milestones() const { return milestones_; }

private:
  void Reach(const std::string& what, int value, double minute);
  std::vector<Sample> rows_;
  std::vector<Milestone> milestones_;
  std::map<std::string, int> best_;
};

}  // namespace sim
