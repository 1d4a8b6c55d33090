// Armature and image names of the five roles and the monsters, and which movement each runner or
// monster state plays. Constant for the life of the process.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zolvi {

struct RoleAsset {
  std::string_view key;      // role key, as in AniTable
  std::string_view Ani;      // armature name, also the name of its data file under "ani/"
  std::string_view picUrl;   // carousel picture
  std::string_view nameUrl;  // name image
};

struct AniStateTable {
  std::string_view stand = "stand";
  std::string_view stop = "stand";
  std::string_view move = "move";
  std::string_view jumpup2 = "jump2";
  std::string_view jumpup3 = "jump3";
  std::string_view jumpdown = "stand";
  std::string_view drop = "stand";
  std::string_view die = "die";
  std::string_view fly = "jump";
  std::string_view attack = "attack";

  // The movement for a state name; states without an entry ("flyDown") keep what plays.
  std::optional<std::string_view> movementFor(std::string_view state) const;
};

struct AssetPlayerTable {
  // Role order 1 to 5: the index `selectPalyerIndex` and the carousel's order.
  std::array<std::string_view, 5> AniTable{"Penguin", "Pinkbunny", "Sleepingfox", "Tiaotiaoyang",
                                           "Superbear"};
  std::array<RoleAsset, 5> roles{{
      {"Penguin", "quil_penguin", "img/UI0_role1_penguin.png", "img/UI0_role1_penguinname.png"},
      {"Pinkbunny", "quil_pinkbunny", "img/UI0_role2_bunny.png", "img/UI0_role2_bunnyname.png"},
      {"Sleepingfox", "quil_sleepingfox", "img/UI0_role3_fox.png", "img/UI0_role3_foxname.png"},
      {"Tiaotiaoyang", "quil_tiaotiaoyang", "img/UI0_role4_sheep.png", "img/UI0_role4_sheepname.png"},
      {"Superbear", "quil_superbear", "img/UI0_role5_bear.png", "img/UI0_role5_bearname.png"},
  }};

  // The role at index 1 to 5. Index 0 ("no role chosen yet") and anything out of range give
  // nullptr, so a caller never reads past the table.
  const RoleAsset* byIndex(int index) const;
  const RoleAsset* byKey(std::string_view key) const;
};

struct AssetMonsterTable {
  struct {
    std::string_view Flower = "monster_flower";
    std::string_view Hedgehog = "monster_hedgehog";
  } Ani;
};

struct AssetGlobalTable {
  AniStateTable AniState;
  AssetPlayerTable AssetPlayer;
  AssetMonsterTable AssetMonster;
};

// Constant, so nothing needs resetting between tests.
inline constexpr AssetGlobalTable AssetGlobal{};

}  // namespace zolvi
