/*
 * Binds an action to its node and clears the done flag, so a finished action can run again.
 */
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  done_ = false;
}

}  // namespace engine
