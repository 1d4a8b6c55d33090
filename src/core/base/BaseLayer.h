// The layer sibling of BaseNode: a node covering the design surface whose bus listeners are dropped
// when it leaves the running scene. An override of onExit calls BaseLayer::onExit() first.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace core {

class BaseLayer : public engine::Node {
 public:
  static std::shared_ptr<BaseLayer> create() { return engine::createNode<BaseLayer>(); }
  ~BaseLayer() override;
  bool init() override;

  void onEnter() override;
  void onExit() override;
};

}  // namespace core
