/*
 * Fades the colour linearly from the one read at the start to the target.
 */
#include "engine/action/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<TintTo> TintTo::create(float d, Color3B c) { return std::make_shared<TintTo>(d, c); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    // Rounded, not cut: from 0 to 255, t = 0.5 gives 127.5 and so 128. The mix is done in float,
    // so a falling channel does not wrap.
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
  };
  target_->setColor(Color3B{mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

}  // namespace engine
