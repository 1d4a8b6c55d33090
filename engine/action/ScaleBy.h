// Multiplies a node's scale, as it is when the action starts, by a factor over a time.
#pragma once

#include <memory>

#include "engine/action/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
  static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
  ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
  void startWithTarget(Node* target) override;

 private:
  float byX_, byY_;
};

}  // namespace engine
