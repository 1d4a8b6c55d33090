// The level select's screen: the back button, a sideways list of the 76 strips of the map
// picture, the map layer laid over the list (kept in step with the list's offset every frame) and
// a short cover while the first frame settles. It opens centred on the level last started.
#pragma once

#include <memory>

#include "engine/base/Timers.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "zolvi/layers/MapLayer.h"

namespace zolvi {

class MapNode : public engine::Node {
 public:
  static constexpr const char* kModule = "zolvi.view.mapNode.MapNode";
  static constexpr int kStrips = 76;
  static constexpr float kStripWidth = 100.f;
  static constexpr double kCoverSeconds = 0.1;

  static std::shared_ptr<MapNode> create() { return engine::createNode<MapNode>(); }
  bool init() override;
  ~MapNode() override;
  void onExit() override;

  // The list's source: the strip count, and the cell of strip idx.
  int stripCount() const { return kStrips; }
  std::shared_ptr<engine::Node> sourceDelegate(engine::ui::ListView* listView, int idx);
  // The offset the screen opens at for the level last started.
  static float firstOffset(int mapN, int mapY, float width, const std::vector<engine::Vec2>& posTab);
  void setMapLayerPos();
  void updataFrame();

  std::shared_ptr<engine::ui::Button> back;
  std::shared_ptr<engine::ui::ListView> lv;
  std::shared_ptr<MapHoseLayer> mapLayer;
  std::shared_ptr<engine::LayerColor> colorLayer;
  float touchStart = 0.f;

 private:
  engine::TimerId coverTimer_ = 0;
};

}  // namespace zolvi
