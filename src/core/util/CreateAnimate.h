// `createAnimate`: a frame animation of the images a name pattern gives for a run of indexes, 0.3 s a
// frame, played once. Kept for any screen that wants it; nothing in the running game calls it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action/Animate.h"

namespace engine {
class Texture;
}

namespace core {

struct CreatedAnimate {
  std::shared_ptr<engine::Animate> action;
  std::vector<std::shared_ptr<engine::Texture>> frames;
};

// `pattern` holds one "%d" (or "%s") for the index; images that are missing are left out.
CreatedAnimate createAnimate(const std::string& pattern, int first = 1, int last = 10);

}  // namespace core
