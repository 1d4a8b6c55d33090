// Cutting UTF-8 text into characters by their lead bytes, for code that draws or measures text one
// character at a time. Never reads past the end: a character cut short by the end of the text is
// what remains of it, and a byte that cannot start a character stands alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The byte length a lead byte announces: 1 for 1..127, 2 for 192..223, 3 for 224..239, 4 for
// 240..247, and 1 for any other byte.
int utf8LeadLength(unsigned char lead);
std::vector<std::string> utf8Characters(std::string_view text);

}  // namespace core
