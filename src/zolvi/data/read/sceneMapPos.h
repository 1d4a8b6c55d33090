// What stands on the level-select map: scenery armatures, still images, the 35 level pedestals with
// their number plates, the signboards of maps 2 to 7 and the whale. A row's place in the list gives
// its role; everything the player must reach lies within the first 7600 units of the 8000-unit map.
#pragma once

#include <string>
#include <vector>

namespace zolvi {

struct SceneMapRow {
  int id = 0;
  double scale = 1;
  std::string des;   // for whoever lays out the map; never shown
  std::string name;  // image "img/" + name + ".png" or armature data "ani/" + name
  double x = 0;
  double y = 0;
};

using SceneMapPosTable = std::vector<SceneMapRow>;

const SceneMapPosTable& sceneMapPos();

// Row numbers (from 1) of the roles the level select relies on.
namespace SceneMapRows {
inline constexpr int kFirstPedestal = 43;    // level k of the 35 is row 42 + k
inline constexpr int kFirstLevelPlate = 78;  // level k's plate is row 77 + k
inline constexpr int kFirstSignboard = 113;  // map m's signboard is row 111 + m (maps 2 to 7)
inline constexpr int kWhale = 119;
inline constexpr int kFirstExtraScenery = 122;
}  // namespace SceneMapRows

}  // namespace zolvi
