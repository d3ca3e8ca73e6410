/*
 * Finds a response header by scanning in order and ignoring letter case.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace platform {

static bool SameName(const std::string& a, const std::string& b) {
  // Comparing sizes first keeps std::equal from reading past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string HttpResponse::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (SameName(key, name)) return value;
  return "";
}

}  // namespace platform
