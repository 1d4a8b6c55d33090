#pragma once
// A single picture of every role, monster, the boss, the gift box and one scene per map, drawn
// from the same art code, so the whole style can be judged at a glance.

#include <string>

namespace resgen {

void writeContactSheet(const std::string& resDir, const std::string& file);

}  // namespace resgen
