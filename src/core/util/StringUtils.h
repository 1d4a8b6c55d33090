// Text checks and UTF-8 counting, plus the distance between two points.
#pragma once

#include <string>
#include <string_view>

namespace core {

// An optional "+" or "-" followed by one or more digits and nothing else.
bool checkIsNum(std::string_view text);
// Eleven digits beginning with "1".
bool checkisPhoneNum(std::string_view text);
// letters/digits/"_", one "@", then 2 to 4 non-empty dot-separated parts.
bool checkIsEmail(std::string_view text);
bool checkIsPhoneOrEmail(std::string_view text);
// UTF-8 characters, counted by their lead bytes (1 to 4 bytes); a truncated last character counts.
int getStrNums(std::string_view text);
// The first n UTF-8 characters (the whole text when it is shorter); never cuts inside the text's end.
std::string getStrByCount(std::string_view text, int n);
double getTwoPointLength(double x0, double y0, double x1, double y1);

}  // namespace core
