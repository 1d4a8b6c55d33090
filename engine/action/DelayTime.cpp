/*
 * Builds a wait; the inherited timing does the work, and the node is left untouched.
 */
#include "engine/action/DelayTime.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<DelayTime> DelayTime::create(float d) { return std::make_shared<DelayTime>(d); }

}  // namespace engine
