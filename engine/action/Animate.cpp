/*
 * Maps the fraction done to a frame index and sets the sprite's texture only when that index
 * changes.
 */
#include "engine/action/Animate.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<Animate> Animate::create(std::vector<std::shared_ptr<Texture>> frames, float delay) {
  return std::make_shared<Animate>(std::move(frames), delay);
}

// The base is initialised first, so the size is read before frames is moved from.
Animate::Animate(std::vector<std::shared_ptr<Texture>> frames, float delay)
    : ActionInterval(delay * static_cast<float>(frames.size())), frames_(std::move(frames)) {}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite || frames_.empty()) return;
  const int n = static_cast<int>(frames_.size());
  // With 4 frames, t 0.5 gives index 2; t 1 gives 4, which the clamp brings back to 3.
  const int index = std::clamp(static_cast<int>(t * static_cast<float>(n)), 0, n - 1);
  if (index == shown_) return;
  shown_ = index;
  if (frames_[index]) sprite->setTexture(frames_[index]);
}

}  // namespace engine
