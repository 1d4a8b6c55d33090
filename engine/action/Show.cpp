/*
 * An instant step that sets its node visible when updated.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace engine {

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

}  // namespace engine
