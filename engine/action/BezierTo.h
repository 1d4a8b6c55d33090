// Moves a node along a cubic Bezier curve whose control and end points are in the parent's space.
#pragma once

#include <memory>

#include "engine/action/BezierBy.h"

namespace engine {

class BezierTo : public BezierBy {
 public:
  static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& c);
  BezierTo(float d, const BezierConfig& c) : BezierBy(d, c), absolute_(c) {}
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

}  // namespace engine
