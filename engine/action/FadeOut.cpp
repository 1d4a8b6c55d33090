/*
 * Builds a fade whose end opacity is fixed at 0.
 */
#include "engine/action/FadeOut.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<FadeOut> FadeOut::create(float d) { return std::make_shared<FadeOut>(d); }

}  // namespace engine
