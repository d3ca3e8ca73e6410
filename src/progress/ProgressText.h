#pragma once
#include <string>

// The number and distance texts the progress panels share.
namespace progress::text {

// Entry n of the current language's text table ("" before the table exists).
std::string T(size_t n);
// An amount printed "{0:#0}" and passed through the unit notation.
std::string Number(double amount);
// A speed or distance in metres: two decimals below 1000 m, then kilometres with three
// decimals below 10,000 km, then whole kilometres in the unit notation.
std::string Speed(double metres);
// A run distance: whole metres below 1000 m, then as Speed.
std::string RunDistance(double metres);
// A goal: whole metres below 1000 m, else whole kilometres in the unit notation.
std::string Goal(double metres);

}  // namespace progress::text
