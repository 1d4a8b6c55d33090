/*
 * Blends linearly from the opacity read at the start to the target value.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<FadeTo> FadeTo::create(float d, std::uint8_t o) { return std::make_shared<FadeTo>(d, o); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
  // Rounded to nearest rather than truncated: 255 to 0 at t 0.5 is 127.5, which becomes 128.
  target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

}  // namespace engine
