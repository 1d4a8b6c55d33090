// Fades a node to full opacity.
#pragma once

#include <memory>

#include "engine/action/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static std::shared_ptr<FadeIn> create(float duration);
  explicit FadeIn(float d) : FadeTo(d, 255) {}
};

}  // namespace engine
