/*
 * Splits UTF-8 text into one string per character, each step taken from the length its lead byte
 * announces.
 */
#include "core/util/Utf8Chars.h"

#include <algorithm>

namespace core {

int utf8LeadLength(unsigned char lead) {
  if (lead >= 1 && lead <= 127) return 1;
  if (lead >= 192 && lead <= 223) return 2;
  if (lead >= 224 && lead <= 239) return 3;
  if (lead >= 240 && lead <= 247) return 4;
  return 1;
}

std::vector<std::string> utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    // The length is at least 1, so the loop always advances, and joining the pieces gives back the
    // text.
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(utf8LeadLength(static_cast<unsigned char>(text[i]))),
                                          text.size() - i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace core
