#pragma once
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/sound/Problem.h"

namespace platform {
namespace sound {

using Json = nlohmann::ordered_json;

// The fields of one JSON object. A key nobody reads is a fault, since it is
// nearly always a misspelt one that would otherwise be silently ignored.
class Fields {
public:
  Fields(const Json& obj, std::string where, Problem& problem);

  const std::string& Where() const { return where_; }
  Problem& Trouble() { return problem_; }
  bool Has(const char* key) const { return obj_.is_object() && obj_.contains(key); }
  // Notes a fault of the field key of this object.
  void Fault(const std::string& key, const std::string& what) { problem_.Note(Join(where_, key), what); }

  float Number(const char* key, float fallback, float lo, float hi);
  bool Flag(const char* key, bool fallback);
  std::string Text(const char* key);
  const Json* Object(const char* key) { return Typed(key, true); }
  const Json* Array(const char* key) { return Typed(key, false); }

  // Hands the object under key, when there is one, to read(Fields&), then checks its keys.
  template <class Read>
  void Nested(const char* key, Read&& read) {
    const Json* o = Object(key);
    if (!o) return;
    Fields inner(*o, Join(where_, key), problem_);
    read(inner);
    inner.Finish();
  }

  void Finish();

private:
  const Json* Take(const char* key);
  const Json* Typed(const char* key, bool object);

  const Json& obj_;
  std::string where_;
  Problem& problem_;
  std::set<std::string> known_;
};

}  // namespace sound
}  // namespace platform
