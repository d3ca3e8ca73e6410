/*
 * Reads typed values out of one JSON object and notes faults instead of throwing, so the reader
 * gets a fallback and can go on. The typed reads pass through Take, which records the key as
 * known. Finish faults the keys that were not recorded, so it must follow the last read.
 */
#include "platform/sound/Fields.h"

namespace platform {
namespace sound {

Fields::Fields(const Json& obj, std::string where, Problem& problem)
    : obj_(obj), where_(std::move(where)), problem_(problem) {
  if (!obj_.is_object()) problem_.Note(where_, "must be an object");
}

float Fields::Number(const char* key, float fallback, float lo, float hi) {
  const Json* v = Take(key);
  if (!v) return fallback;
  if (!v->is_number()) {
    Fault(key, "must be a number");
    return fallback;
  }
  const double x = v->get<double>();
  // Negated so that NaN fails too. The fallback is not checked against the range.
  if (!(x >= lo && x <= hi)) {
    Fault(key, "must be from " + Show(lo) + " to " + Show(hi) + ", not " + Show(x));
    return fallback;
  }
  return float(x);
}

bool Fields::Flag(const char* key, bool fallback) {
  const Json* v = Take(key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fault(key, "must be true or false");
  return v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Fields::Text(const char* key) {
  const Json* v = Take(key);
  if (!v) return {};
  if (!v->is_string()) Fault(key, "must be a text");
  return v->is_string() ? v->get<std::string>() : std::string{};
}

void Fields::Finish() {
  // The constructor has already noted this fault, and only an object's iterator has a key().
  if (!obj_.is_object()) return;
  for (auto it = obj_.begin(); it != obj_.end(); ++it)
    if (!known_.count(it.key())) Fault(it.key(), "unknown field");
}

const Json* Fields::Take(const char* key) {
  // Recorded even when absent; Has() does not record.
  known_.insert(key);
  if (!obj_.is_object()) return nullptr;
  auto it = obj_.find(key);
  return it == obj_.end() ? nullptr : &*it;
}

const Json* Fields::Typed(const char* key, bool object) {
  const Json* v = Take(key);
  if (!v) return nullptr;
  if (object ? v->is_object() : v->is_array()) return v;
  Fault(key, object ? "must be an object" : "must be a list");
  return nullptr;
}

}  // namespace sound
}  // namespace platform
