/*
 * An instant step that takes its node out of the tree.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

void RemoveSelf::update(float) {
  if (!target_) return;
  // Keeps the node alive until this call returns, as the parent may hold the last other reference.
  std::shared_ptr<Node> hold = target_->weak_from_this().lock();
  target_->removeFromParent(true);
}

}  // namespace engine
