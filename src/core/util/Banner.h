// The start-up banners: three log lines, a rule of 59 "=", the title and the rule again. The title
// stands behind 24 spaces for "INIT CONFIG" and behind 14 for every other banner, filled with
// spaces to the rule's width.
#pragma once

#include <string>
#include <string_view>

namespace core {

inline constexpr std::size_t kBannerWidth = 59;

// The title line of a banner.
std::string bannerTitleLine(std::string_view title);
// Logs the three lines.
void printBanner(std::string_view title);

}  // namespace core
