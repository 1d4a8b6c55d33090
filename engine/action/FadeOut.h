// Fades a node out to nothing.
#pragma once

#include <memory>

#include "engine/action/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static std::shared_ptr<FadeOut> create(float duration);
  explicit FadeOut(float d) : FadeTo(d, 0) {}
};

}  // namespace engine
