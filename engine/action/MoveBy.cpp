/*
 * Only builds the shared pointer; the movement comes from offsetAt and PathAction.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<MoveBy> MoveBy::create(float d, Vec2 delta) { return std::make_shared<MoveBy>(d, delta); }

}  // namespace engine
