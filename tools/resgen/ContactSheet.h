#pragma once
// A single picture of every role, monster, the boss, the gift box and one scene per map, drawn
// from the same art code, so the whole style can be judged at a glance.

#include <cairo.h>

#include <string>

namespace resgen {

// The level-select map's whole picture (7700 x 768), which the strips are cut from.
void drawLevelMap(cairo_t* cr);

void writeContactSheet(const std::string& resDir, const std::string& file);

}  // namespace resgen
