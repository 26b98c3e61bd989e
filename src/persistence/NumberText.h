#pragma once

#include <string>

namespace IdleFramework {

// The shortest text that reads back to the same value ("0.1", "3", "1e+20"), "." as the separator.
std::string ShortestText(float value);
std::string ShortestText(double value);

// A number as the save text writes a float: the shortest round-trip text, always with a fractional part
// or an exponent ("3.0", "12.5", "1e+20"). JSON has no infinities or NaN, so an infinity is written as
// the largest finite value of its sign and NaN, which holds no amount at all, as 0.0.
std::string JsonFloatText(float value);
std::string JsonFloatText(double value);

}  // namespace IdleFramework
