// The level select: the scrolling picture map of the seven maps with their 35 level buttons and a
// back button to the main menu. It is silent while shown.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "zolvi/view/mapNode/MapNode.h"

namespace zolvi {

class SelectGScene : public engine::Scene {
 public:
  static constexpr const char* kModule = "zolvi.scenes.SelectGScene";
  static std::shared_ptr<SelectGScene> create() { return engine::createNode<SelectGScene>(); }
  bool init() override;
  ~SelectGScene() override;
  void onEnter() override;
  void onExit() override;

  const std::shared_ptr<MapNode>& mapNode() const { return map_; }

 private:
  std::shared_ptr<MapNode> map_;
};

}  // namespace zolvi
