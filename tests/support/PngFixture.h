// Small PNG images made on the fly for tests that need real image files (buttons, bars, panels)
// without shipping binary fixtures.
#pragma once

#include <string>

#include "engine/scene/Geometry.h"

namespace support {

// Writes a w x h PNG of one colour; false when it could not be written.
bool writeSolidPng(const std::string& path, int w, int h, engine::Color4B colour);

}  // namespace support
