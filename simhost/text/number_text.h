// Numbers as people and documents read them: every digit that tells the double apart, and no
// more, so that a coordinate near 3.4e7 is not shown rounded to a neighbour it is not.
#pragma once

#include <string>

namespace simhost {

// The shortest decimal that reads back (strtod, from_chars) as exactly this double: "250",
// "2.6", "96.15384615384616", "33554432.5", "1e+300", "-0". Not finite: "inf", "-inf", "nan".
std::string ShortestDecimal(double value);

// A number of seconds as limits and times are shown to a person and on command lines: six
// significant digits at most, no trailing zeros (printf's %g): "60", "0.1", "3600", "0.333333".
// Limits are round numbers a person typed; a time measured is shown no finer than it means.
std::string SecondsText(double seconds);

// A number with a fixed count of decimal places, rounded as printf's %f rounds: "0.33", "12.345",
// "1234567.00". For times measured and coordinates drawn, where every row shows the same places.
std::string FixedDecimal(double value, int places);

// A count with its noun in the right number: "1 object", "5 objects", "0 checks". The noun
// takes an -s.
std::string CountOf(unsigned long long count, const std::string& noun);

} // namespace simhost
