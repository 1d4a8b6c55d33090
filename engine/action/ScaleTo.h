// Scales a node to a size factor (x and y apart; negative mirrors) over a time.
#pragma once

#include <memory>

#include "engine/action/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
  static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
  ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1.f, startY_ = 1.f, endX_, endY_;
};

}  // namespace engine
