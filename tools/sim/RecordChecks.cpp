/*
 * Searches a stored record for values that break the game's rules and returns the first fault as a
 * sentence, or an empty string. CheckRecord looks at the entries one by one for numbers that are
 * not finite, then runs the checks that need the whole record. The store is only read: the test of
 * writing and reading back fills a separate copy.
 */
#include "sim/RecordChecks.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/MemoryStore.h"
#include "platform/RecordFile.h"
#include "progress/ItemManager.h"
#include "record/DoubleText.h"

namespace sim {

namespace {

// Some numbers are stored as text, so strings are parsed too. Text that does not parse as a number
// passes, and "coupon" is left out altogether.
std::string Finite(const platform::StoreEntry& e) {
  if (e.type == platform::ValueType::Float && !std::isfinite(e.floatValue)) return e.key + " is not a finite number";
  if (e.type != platform::ValueType::String || e.key == "coupon") return "";
  const std::optional<double> v = record::ParseDoubleText(e.stringValue);
  if (v && !std::isfinite(*v)) return e.key + " holds \"" + e.stringValue + "\", not a finite number";
  return "";
}

// Both ends are allowed: playerLv passes at 1 and at 1000 but not at 1001.
struct Range {
  const char* key;
  int lo, hi;
};
// Levels the game keeps inside its tables.
const Range kRanges[] = {{"playerLv", 1, 1000},         {"runningMachineGoalDistance", 0, 50},
                         {"challegeLv", 1, 51},         {"distanceChallegeLv", 1, 52},
                         {"waterChallegeLv", 1, 27},    {"currentHair", 0, 25},
                         {"currentCostume", 0, 25},     {"currentShose", 0, 25}};

std::string InRange(const platform::KeyValueStore& s) {
  for (const Range& r : kRanges) {
    // A key that has not been written yet is no fault.
    if (!s.HasKey(r.key)) continue;
    const int v = s.GetInt(r.key, r.lo);
    if (v < r.lo || v > r.hi)
      return std::string(r.key) + " is " + std::to_string(v) + ", outside " + std::to_string(r.lo) + ".." +
             std::to_string(r.hi);
  }
  return "";
}

std::string NotNegative(const platform::KeyValueStore& s) {
  if (s.GetInt("gem", 0) < 0) return "gem is negative: " + std::to_string(s.GetInt("gem", 0));
  // Gold is stored as text. If it does not parse it counts as 0 here and passes this check.
  if (const std::string* g = s.PeekString("gold"); g && record::ParseDoubleText(*g).value_or(0.0) < 0) return "gold is negative: " + *g;
  // Integer keys with "Sum" anywhere in their name are treated as counts, which cannot be below
  // zero.
  for (const platform::StoreEntry& e : s.Entries())
    if (e.type == platform::ValueType::Int && e.key.find("Sum") != std::string::npos && e.intValue < 0)
      return e.key + " is negative: " + std::to_string(e.intValue);
  return "";
}

std::string WornOwned(const platform::KeyValueStore& s) {
  const char* kinds[] = {"currentHair", "currentCostume", "currentShose"};
  for (int k = 0; k < 3; ++k) {
    const int grade = s.GetInt(kinds[k], 0);
    if (grade < 0 || grade > 25) continue;  // the range check names it
    const std::string key = progress::ItemManager::ItemSumKey(k, grade);
    // A fresh record owns one E of each kind before the key is first written.
    const int owned = s.GetInt(key, grade == 0 ? 1 : 0);
    // Wearing grade 3 with no count stored reads as 0 owned and is reported, while grade 0 with no
    // count reads as 1 and passes.
    if (owned <= 0)
      return std::string(kinds[k]) + " is grade " + std::to_string(grade) + " but " + key + " is " + std::to_string(owned);
  }
  return "";
}

// Exports the record, imports the text into an empty store and exports that again. Comparing the
// two texts covers the exported values without a list of keys to keep up to date.
std::string ReadsBack(const platform::KeyValueStore& s) {
  const platform::RecordText text = platform::RecordFile::Export(s);
  if (!text.error.empty()) return "the record cannot be written out: " + text.error;
  platform::MemoryStore copy;
  if (std::string fault = platform::RecordFile::Import(copy, text.text); !fault.empty())
    return "the record does not read back: " + fault;
  if (platform::RecordFile::Export(copy).text != text.text) return "the record reads back different values";
  return "";
}

}  // namespace

std::string CheckRecord(const platform::KeyValueStore& store) {
  for (const platform::StoreEntry& e : store.Entries())
    if (std::string f = Finite(e); !f.empty()) return f;
  // The order matters: WornOwned skips grades outside 0 to 25 because InRange has already reported
  // them.
  for (auto check : {NotNegative, InRange, WornOwned, ReadsBack})
    if (std::string f = check(store); !f.empty()) return f;
  return "";
}

}  // namespace sim
