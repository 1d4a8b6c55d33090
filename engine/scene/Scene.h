// The root of what is on screen. The director runs one scene at a time; a scene covers the design
// surface (its content size follows the window) with its origin at the bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create() { return createNode<Scene>(); }
  bool init() override;
};

}  // namespace engine
