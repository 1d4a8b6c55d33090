/*
 * Builds a fade whose end opacity is fixed at 255.
 */
#include "engine/action/FadeIn.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<FadeIn> FadeIn::create(float d) { return std::make_shared<FadeIn>(d); }

}  // namespace engine
