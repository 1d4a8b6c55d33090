#include "engine/action/CallFunc.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }

void CallFunc::update(float) {
  if (!target_ || !fn_) return;
  // Both stay alive through the call even if it stops every action of the node or frees it.
  std::shared_ptr<Node> hold = target_->weak_from_this().lock();
  std::shared_ptr<Action> self = shared_from_this();
  fn_();
}

}  // namespace engine
