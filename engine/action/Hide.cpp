/*
 * Clears the node's visible flag, ignoring the fraction.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

}  // namespace engine
