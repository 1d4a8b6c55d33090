// The root of what is on screen. The director runs one scene at a time; a scene covers the design
// surface it was made on (its content size is the window's at the time) with its origin at the
// bottom-left corner. While it is being made (from its init to the end of create), everything that
// asks the director for the visible size is told the window's, so the whole scene is laid out for
// the window it will be shown in, even while an older scene still runs in a window since resized.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create() { return createNode<Scene>(); }
  bool init() override;
  void afterInit() override;
  ~Scene() override;

 private:
  bool layingOut_ = false;
};

}  // namespace engine
