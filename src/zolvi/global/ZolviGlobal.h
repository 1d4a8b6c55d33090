// The game's shared vocabulary (drawing orders, object kinds, contact outcomes, question kinds and
// ways, play types, drops, bus names, per-map tuning modules) and `ZolviGlobal`, the holder of the
// running run's singletons. The enums are constant; only the holder changes, set by the run scene.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zolvi {

class EndlessLayer;
class BuffManager;
class NewquestionManager;

namespace GlobalParam {
// Named z-orders; callers add small offsets (lowest + 1, normal + 10).
namespace OrderLevel {
inline constexpr int lowest = -10;
inline constexpr int lower = -1;
inline constexpr int low = 0;
inline constexpr int normal = 10;
inline constexpr int norLvl_1 = 11;
inline constexpr int norLvl_2 = 12;
inline constexpr int norLvl_3 = 13;
inline constexpr int norLvl_4 = 14;
inline constexpr int norLvl_5 = 15;
inline constexpr int norLvl_6 = 16;
inline constexpr int high = 20;
inline constexpr int higher = 30;
inline constexpr int highest = 40;
inline constexpr int highest2 = 50;
}  // namespace OrderLevel
}  // namespace GlobalParam

// Kind numbers of world objects (an object's `Type`).
enum class BuildingType : int {
  GroundL = 1,
  GroundM = 2,
  GroundH = 3,
  Gosign = 4,
  Box = 5,
  Bridge = 6,
  Stopsign = 7,
  Stone = 8,
  Gap = 9,
  OutLineGround = 10,
  Trap = 11,
  Dinosaur = 12,
  Coin = 13,
  Life = 14,
  Flower = 15,
  Fire = 16,
  Tree = 17,
  Question = 18,
  Ladder = 19,
  GiftBox = 20,
  Diamond = 21,
  BgMapGoods = 22,
};

// The name parts of ground-tile images ("img/map" + n + "_road_" + value + ".png").
namespace GroundType {
inline constexpr std::string_view First = "start";
inline constexpr std::string_view Middle1 = "middle1";
inline constexpr std::string_view Middle2 = "middle2";
inline constexpr std::string_view Middle3 = "middle3";
inline constexpr std::string_view Middle4 = "middle4";
inline constexpr std::string_view Last = "end";
// Middle tile 1 to 4; anything else has none.
std::optional<std::string_view> middle(int n);
}  // namespace GroundType

// What touching a world object does to the runner.
enum class ContactLogicType : int {
  None = 0,
  Move = 1,
  MoveBack = 2,
  Fire = 3,
  Flower = 4,
  Eat = 5,
  Stop = 6,
  Pause = 7,
  Jump = 8,
  JumpToH = 9,
};

// Question kinds; `laddertop` and `ladderbelow` name the two rows.
enum class QuestingType {
  gaps,
  monster,
  normal,
  brick,
  gift,
  diamond,
  ladder,
  laddertop,
  ladderbelow,
  boss,
};

// How the runner passes a question.
enum class QuestingActionType {
  laddergap,
  gapnojump,
  gaponejump,
  gaptwojump,
  nojump,
  onejump,
  twojump,
  threejump,
  onSecondJump,
  anyjump,
};

// Each value's text is its name.
std::string_view name(QuestingType t);
std::string_view name(QuestingActionType t);
std::optional<QuestingType> questingTypeFromName(std::string_view text);
std::optional<QuestingActionType> questingActionTypeFromName(std::string_view text);

enum class PlayType : int { Training = 0, Challenge = 1 };

// What a collected drop is; travels as text in the `GetSomeDrop` payload.
namespace DropType {
inline constexpr std::string_view DropDiamond = "1";
inline constexpr std::string_view DropRedY = "2";
inline constexpr std::string_view DropBlueY = "3";
inline constexpr std::string_view DropBtt = "4";
inline constexpr std::string_view DropFxx = "5";
}  // namespace DropType

// The game's own bus names.
namespace MsgType {
inline constexpr std::string_view PropsChange = "PropsChange";
inline constexpr std::string_view GetSomeDrop = "GetSomeDrop";
inline constexpr std::string_view SynZolviData = "SynZolviData";
}  // namespace MsgType

// Which module holds a map's tuning, by the key "map" + map number.
struct MapLevelEntry {
  std::string_view key;
  std::string_view mapConfig;
};
inline constexpr std::array<MapLevelEntry, 7> MapLevelConfig{{
    {"map1", "zolvi.config.endlessMap.Map1Config"},
    {"map2", "zolvi.config.endlessMap.Map2Config"},
    {"map3", "zolvi.config.endlessMap.Map3Config"},
    {"map4", "zolvi.config.endlessMap.Map4Config"},
    {"map5", "zolvi.config.endlessMap.Map5Config"},
    {"map6", "zolvi.config.endlessMap.Map6Config"},
    {"map7", "zolvi.config.endlessMap.Map7Config"},
}};
// The entry for "map1" to "map7"; nullptr for any other key.
const MapLevelEntry* findMapLevelConfig(std::string_view key);
// The entry for map 1 to 7; nullptr otherwise.
const MapLevelEntry* mapLevelConfigFor(int mapN);

// The running run's objects. Absent until the first run; each run replaces them.
struct ZolviGlobalTable {
  std::weak_ptr<EndlessLayer> tgLayer;
  std::shared_ptr<BuffManager> buffManager;
  std::shared_ptr<NewquestionManager> questManager;

  void reset();
};

extern ZolviGlobalTable ZolviGlobal;

}  // namespace zolvi
