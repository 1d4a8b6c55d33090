// Small PNG images made on the fly for tests that need real image files (buttons, bars, panels)
// without shipping binary fixtures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

struct SDL_Surface;
namespace engine {
class Sprite;
}

namespace support {

class Harness;

// A drawn frame as ARGB8888 pixels, row after row; empty when it could not be taken.
struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
};

// Saves the current frame as `name` in the harness's temporary folder and reads it back, so the
// pictures a test compares are what a screenshot shows; a frame that cannot be taken fails the test.
Picture shoot(Harness& h, const std::string& name);

// Saves `surface` as `name` in `dir` (a save that fails fails the test), frees it, and returns `name`.
std::string savePng(SDL_Surface* surface, const std::string& dir, const std::string& name);

// A sprite of the image `file` placed at (x, y).
std::shared_ptr<engine::Sprite> sprite(const std::string& file, float x, float y);

// The largest difference of one channel (alpha included) between two ARGB pixels.
int channelDifference(std::uint32_t a, std::uint32_t b);

// Writes a w x h PNG of one colour; false when it could not be written.
bool writeSolidPng(const std::string& path, int w, int h, engine::Color4B colour);

}  // namespace support
