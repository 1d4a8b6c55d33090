// Changes a node's colour to another over a time.
#pragma once

#include <memory>

#include "engine/action/ActionInterval.h"
#include "engine/scene/Geometry.h"

namespace engine {

class TintTo : public ActionInterval {
 public:
  static std::shared_ptr<TintTo> create(float duration, Color3B colour);
  TintTo(float d, Color3B c) : ActionInterval(d), to_(c) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_;
  Color3B from_;
};

}  // namespace engine
