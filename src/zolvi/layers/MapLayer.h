// The content of the level-select map, 8000 units wide: the avatar at the level last started, the
// boats and fish that sail back and forth, the scenery (armatures that move when touched, still
// images), the signboards, the whale and the 35 level buttons with their plates, laid out from the
// map layout table. A touch on scenery animates it and still scrolls the map.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseNode.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Geometry.h"
#include "zolvi/view/selectScene/SceneItem.h"

namespace zolvi {

class MapHoseLayer : public core::BaseNode {
 public:
  static constexpr const char* kModule = "zolvi.layers.MapLayer";
  static constexpr float kWidth = 8000.f;
  static constexpr const char* kAvatar = "vuskglenmor_bigmap_xiongshenti";
  // The endings of the scenery armatures whose data the map unloads when it leaves.
  static const std::array<const char*, 37>& sceneryEndings();

  static std::shared_ptr<MapHoseLayer> create() { return engine::createNode<MapHoseLayer>(); }
  bool init() override;
  void onExit() override;

  void initMap();
  void itemCallBack(int mapx, int mapy);
  void _onMovementEventCallFun1(engine::Armature* armature, engine::MovementEventType movementType,
                                const std::string& movementName);

  // Level point k (1..35) at posTab[k - 1].
  std::vector<engine::Vec2> posTab;
  const std::shared_ptr<engine::Armature>& avatar() const { return avatar_; }
  const std::vector<std::shared_ptr<SceneItem>>& items() const { return items_; }
  // The armature made for layout row i (1-based), or nullptr.
  std::shared_ptr<engine::Armature> armatureOfRow(int row) const;

 private:
  std::shared_ptr<engine::Armature> makeArmature(const std::string& name);
  void reactToTouch(const std::shared_ptr<engine::Armature>& armature, const std::string& movement, bool mirror);
  void addSailor(const std::string& image, engine::Vec2 start, engine::Vec2 first, engine::Vec2 second, float seconds,
                 float scaleX);

  std::shared_ptr<engine::Armature> avatar_;
  std::vector<std::shared_ptr<SceneItem>> items_;
  std::vector<std::pair<int, std::shared_ptr<engine::Armature>>> rowArmatures_;
};

}  // namespace zolvi
