// A frame animation: shows a list of images on a sprite one after another, each for the same time,
// once through. A target that is not a sprite is left alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

class Texture;

class Animate : public ActionInterval {
 public:
  static std::shared_ptr<Animate> create(std::vector<std::shared_ptr<Texture>> frames, float delayPerFrame);
  Animate(std::vector<std::shared_ptr<Texture>> frames, float delay);
  void update(float t) override;
  const std::vector<std::shared_ptr<Texture>>& frames() const { return frames_; }

 private:
  std::vector<std::shared_ptr<Texture>> frames_;
  int shown_ = -1;
};

}  // namespace engine
