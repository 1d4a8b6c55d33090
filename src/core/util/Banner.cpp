/*
 * Pads a title to a fixed width and logs it between two rules.
 */
#include "core/util/Banner.h"

#include "engine/base/Log.h"

namespace core {

std::string bannerTitleLine(std::string_view title) {
  std::string line(title == "INIT CONFIG" ? 24 : 14, ' ');
  line += title;
  // "INIT CONFIG" gets 24 + 11 + 24 = 59 characters; a longer line is not cut.
  if (line.size() < kBannerWidth) line.append(kBannerWidth - line.size(), ' ');
  return line;
}

void printBanner(std::string_view title) {
  const std::string rule(kBannerWidth, '=');
  engine::print("{}", rule);
  engine::print("{}", bannerTitleLine(title));
  engine::print("{}", rule);
}

}  // namespace core
