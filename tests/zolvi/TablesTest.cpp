/*
 * Checks the game's fixed tables and the start values and resets of the shared run state,
 * ZolviTemp. Tables are reached directly and by module name through ModuleLoader, and where
 * addresses are compared both ways must lead to the same object. The first tests look at chosen
 * values and at rules that hold between rows, such as weights that add up or signboards that stand
 * before their levels. The later ones turn whole tables into rows or JSON and compare them with
 * the design data read from the test data directory.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "QuestFixture.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/config/companyRead.h"
#include "zolvi/config/endlessMap/MapConfig.h"
#include "zolvi/config/endlessMap/combconfig.h"
#include "zolvi/data/read/dropConfig.h"
#include "zolvi/data/read/remindConfig.h"
#include "zolvi/data/read/sceneMapPos.h"
#include "zolvi/global/AssetGlobal.h"

namespace {

using engine::ModuleLoader;
using zolvi::ZolviTemp;

// Adds nothing to QuestFixture; it only gives these tests a suite name of their own.
class TablesTest : public QuestFixture {};

TEST_F(TablesTest, MapTuningIsFoundByModuleNameForMapsOneToSeven) {
  // Names on either side of map1 to map7 give null, not the nearest map.
  EXPECT_EQ(zolvi::findMapLevelConfig("map0"), nullptr);
  EXPECT_EQ(zolvi::findMapLevelConfig("map8"), nullptr);
  EXPECT_EQ(zolvi::mapLevelConfigFor(8), nullptr);
  const int groundY[] = {113, 100, 100, 105, 100, 100, 100};
  const int depth[] = {80, 60, 40, 40, 60, 60, 30};
  for (int m = 1; m <= 7; ++m) {
    const auto* entry = zolvi::findMapLevelConfig("map" + std::to_string(m));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mapConfig, "zolvi.config.endlessMap.Map" + std::to_string(m) + "Config");
    // The module's value is itself a pointer, so the loader returns a pointer to a pointer, and it
    // takes two dereferences to reach the tuning.
    auto* viaLoader = ModuleLoader::instance().requireAs<const zolvi::MapConfig*>(std::string(entry->mapConfig));
    ASSERT_NE(viaLoader, nullptr);
    const zolvi::MapConfig& cfg = **viaLoader;
    // Addresses are compared, not contents: the loader and loadMapConfig must share one object per
    // map.
    EXPECT_EQ(&cfg, zolvi::loadMapConfig(m));
    EXPECT_EQ(cfg.groundY, groundY[m - 1]);
    EXPECT_EQ(cfg.depth, depth[m - 1]);
    EXPECT_EQ(cfg.qtDismin, 500);
    EXPECT_EQ(cfg.qtDismax, 1000);
    EXPECT_EQ(cfg.cfirst, 500);
    ASSERT_EQ(cfg.timeConfig.size(), 9u);
    EXPECT_EQ(cfg.timeConfig.back().max, -1);
    for (int level = 1; level <= 5; ++level) {
      // part takes levels counted from 1, as the map numbers are.
      const zolvi::PartConfig& p = *cfg.part(level);
      const auto& q = p.qwei;
      // The seven weights make 21. With diamond fixed at 0 and boss at 1, the other five share 20,
      // so raising one of them means lowering another by as much.
      EXPECT_EQ(q.gaps.wei + q.monster.wei + q.normal.wei + q.brick.wei + q.gift.wei + q.diamond.wei + q.boss.wei, 21);
      EXPECT_EQ(q.diamond.wei, 0);
      EXPECT_EQ(q.boss.wei, 1);
      EXPECT_EQ(p.ladder.len, 10);
      EXPECT_EQ(p.ladder.laddertop.normal.wei, 3);
      EXPECT_EQ(p.ladder.laddertop.gaps.wei, 0);
      // The first map has no weight for gaps at any level; the other maps are not held to that
      // here.
      if (m == 1) {
        EXPECT_EQ(q.gaps.wei, 0);
      }
    }
  }
  EXPECT_EQ(zolvi::loadMapConfig(0), nullptr);
  // Spot checks against the tuning sheet.
  EXPECT_EQ(zolvi::Map7Config().part(5)->ladder.start, 1);
  EXPECT_EQ(zolvi::Map1Config().part(3)->ladder.laddertop.gift.wei, 3);
  EXPECT_EQ(zolvi::Map1Config().part(5)->qwei.brick.wei, 5);
  EXPECT_EQ(zolvi::Map6Config().part(4)->ladder.start, 6);
  EXPECT_EQ(zolvi::Map4Config().part(2)->gapsc.twojump.wei, 2);
  EXPECT_EQ(zolvi::Map2Config().part(2)->qwei.normal.wei, 11);
  // The index 0 reads the pointer the loader stored, which must be the address of the one shared
  // table.
  EXPECT_EQ(ModuleLoader::instance().requireAs<const zolvi::CombConfig*>("zolvi.config.endlessMap.combconfig")[0],
            &zolvi::combconfig());
}

TEST_F(TablesTest, EnumsAndAssets) {
  EXPECT_EQ(zolvi::GlobalParam::OrderLevel::lowest, -10);
  EXPECT_EQ(zolvi::GlobalParam::OrderLevel::norLvl_5, 15);
  EXPECT_EQ(zolvi::GlobalParam::OrderLevel::highest2, 50);
  EXPECT_EQ(static_cast<int>(zolvi::BuildingType::BgMapGoods), 22);
  EXPECT_EQ(static_cast<int>(zolvi::ContactLogicType::JumpToH), 9);
  // Built names exist for middle pieces 1 to 4; beyond that the result is empty, not a made-up
  // middle5.
  EXPECT_EQ(zolvi::GroundType::middle(3), "middle3");
  EXPECT_FALSE(zolvi::GroundType::middle(5).has_value());
  EXPECT_EQ(zolvi::name(zolvi::QuestingType::ladderbelow), "ladderbelow");
  EXPECT_EQ(zolvi::name(zolvi::QuestingActionType::onSecondJump), "onSecondJump");
  EXPECT_EQ(zolvi::questingTypeFromName("boss"), zolvi::QuestingType::boss);
  // Lookup by name is case sensitive, so boss is found and Boss is not.
  EXPECT_FALSE(zolvi::questingTypeFromName("Boss").has_value());
  EXPECT_EQ(zolvi::questingActionTypeFromName("anyjump"), zolvi::QuestingActionType::anyjump);
  // Drop kinds are texts, not numbers, so a comparison has to be made with "5" and not 5.
  EXPECT_EQ(zolvi::DropType::DropFxx, "5");
  EXPECT_EQ(zolvi::MsgType::GetSomeDrop, "GetSomeDrop");

  const auto& players = zolvi::AssetGlobal.AssetPlayer;
  // Roles count from 1: index 5 is the last of the five, and both 0 and 6 give null.
  EXPECT_EQ(players.byIndex(5)->key, "Superbear");
  EXPECT_EQ(players.byIndex(5)->Ani, "quil_superbear");
  EXPECT_EQ(players.byIndex(1)->picUrl, "img/UI0_role1_penguin.png");
  EXPECT_EQ(players.byIndex(0), nullptr);  // the start value: no role yet
  EXPECT_EQ(players.byIndex(6), nullptr);
  // The run state starts with role 0, so code that asks for the chosen role before a choice gets
  // null and has to be ready for it.
  EXPECT_EQ(players.byIndex(ZolviTemp.selectPalyerIndex), nullptr);
  EXPECT_EQ(players.byKey("Tiaotiaoyang")->nameUrl, "img/UI0_role4_sheepname.png");
  // Several states can share a movement, and a state without one gives an empty result: jumpup3
  // plays jump3, fly plays jump, and flyDown has none.
  EXPECT_EQ(zolvi::AssetGlobal.AniState.movementFor("jumpup3"), "jump3");
  EXPECT_EQ(zolvi::AssetGlobal.AniState.movementFor("fly"), "jump");
  EXPECT_FALSE(zolvi::AssetGlobal.AniState.movementFor("flyDown").has_value());
  EXPECT_EQ(zolvi::AssetGlobal.AssetMonster.Ani.Hedgehog, "monster_hedgehog");

  // The two enum modules give nothing back, so loading yields true.
  EXPECT_EQ(*ModuleLoader::instance().requireAs<bool>("zolvi.global.ZolviGlobal"), true);
  EXPECT_EQ(*ModuleLoader::instance().requireAs<bool>("zolvi.global.AssetGlobal"), true);
}

TEST_F(TablesTest, RunStateStartValuesCleanQTAndReload) {
  EXPECT_EQ(ZolviTemp.mapN, 1);
  EXPECT_EQ(ZolviTemp.mapY, 1);
  EXPECT_EQ(ZolviTemp.playType, zolvi::PlayType::Training);
  EXPECT_EQ(ZolviTemp.selectPalyerIndex, 0);
  EXPECT_TRUE(ZolviTemp.allRamind);
  EXPECT_FALSE(ZolviTemp.state);
  EXPECT_FALSE(ZolviTemp.huoyanPos.has_value());
  EXPECT_TRUE(ZolviTemp.cq.expired());

  // A dialog that still holds the old wrong-answer list keeps showing it.
  auto model = std::make_shared<zolvi::QuestModel>();
  model->queststr = "3+4";
  // The same model goes into both lists, so each has something to lose when the clean-up runs.
  ZolviTemp.errorq->push_back(model);
  ZolviTemp.rightq->push_back(model);
  ZolviTemp.totalN = 12;
  ZolviTemp.questnum = 14;
  // A second owner of the wrong-answer list, standing in for the open dialog.
  const std::shared_ptr<zolvi::QuestList> shown = ZolviTemp.errorq;
  // cleanQT must put new lists in place of the old ones. Emptying them in place would empty the
  // list the dialog still shows, and the size of 1 below would become 0.
  ZolviTemp.cleanQT();
  EXPECT_EQ(shown->size(), 1u);
  EXPECT_EQ((*shown)[0]->queststr, "3+4");
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_NE(ZolviTemp.errorq, shown);
  EXPECT_EQ(ZolviTemp.totalN, 0);
  EXPECT_EQ(ZolviTemp.questnum, 14);  // the run scene resets that one itself

  // Loading the module again starts every field afresh.
  ZolviTemp.mapN = 6;
  ZolviTemp.state = true;
  // Dropping makes the loader forget the module, so the next request runs its loading code again.
  // Without the drop, the request would have no cause to reset anything.
  ModuleLoader::instance().drop("zolvi.data.sys.ZolviTemp");
  auto* temp = ModuleLoader::instance().requireAs<zolvi::ZolviTempTable*>("zolvi.data.sys.ZolviTemp");
  ASSERT_NE(temp, nullptr);
  // The reload resets the existing object and does not make another, so code that refers to
  // ZolviTemp sees the new values.
  EXPECT_EQ(*temp, &ZolviTemp);
  EXPECT_EQ(ZolviTemp.mapN, 1);
  EXPECT_FALSE(ZolviTemp.state);
  // The lists are made anew by the reload too; a null here would break the first answer stored
  // through it.
  EXPECT_NE(ZolviTemp.rightq, nullptr);
}

TEST_F(TablesTest, GiftDropsByWeight) {
  const zolvi::DropConfigTable& d = zolvi::dropConfig();
  EXPECT_EQ(d.total, 100);
  std::map<std::string, int> got;
  // Every roll from 1 to the total is tried once, so the number of hits for a key equals its
  // weight exactly and no random numbers are needed.
  for (int r = 1; r <= d.total; ++r) ++got[std::string(d.rowFor(r)->key)];
  // The hits add up to the total: 30 + 30 + 2 + 3 + 35 = 100. The row dia has weight 0, so no roll
  // reaches it and it must be missing from this map.
  EXPECT_EQ(got, (std::map<std::string, int>{{"bluey", 30}, {"redy", 30}, {"bbt", 2}, {"fxx", 3}, {"nothing", 35}}));
  // Valid rolls run from 1 to 100. Both 0 and 101 give null, so a roll counted from 0 would now
  // and then find no row.
  EXPECT_EQ(d.rowFor(0), nullptr);
  EXPECT_EQ(d.rowFor(101), nullptr);
  EXPECT_EQ(d.find("bbt")->dropType, zolvi::DropType::DropBtt);
  EXPECT_EQ(d.find("dia")->wei, 0);
  // The row nothing is a real row with a weight, so callers tell an empty win by its empty drop
  // kind and not by a null row.
  EXPECT_TRUE(d.find("nothing")->dropType.empty());
}

TEST_F(TablesTest, ReminderIntervals) {
  // The table holds minutes: row 1 has 10, which makes 600 seconds, and row 3 has 30, which makes
  // 1800.
  EXPECT_EQ(zolvi::remindRow(1)->times * 60, 600);
  EXPECT_EQ(zolvi::remindRow(3)->times * 60, 1800);
  EXPECT_EQ(zolvi::remindRow(2)->id, 2);
  // Rows are asked for by 1 to 3; the numbers next to that range give null.
  EXPECT_EQ(zolvi::remindRow(0), nullptr);
  EXPECT_EQ(zolvi::remindRow(4), nullptr);
  for (const auto& r : zolvi::remindConfig()) EXPECT_TRUE(r.word.empty());
}

TEST_F(TablesTest, LevelSelectLayoutHasEveryRoleInReach) {
  const zolvi::SceneMapPosTable& t = zolvi::sceneMapPos();
  // Fatal, because the fixed row numbers used below need a table at least this long.
  ASSERT_GE(t.size(), 121u);
  // Rows are spoken of by id, counted from 1, while the table is indexed from 0. The first check
  // in the loop shows that id and place agree, and at() throws on an id outside the table.
  auto row = [&](int id) -> const zolvi::SceneMapRow& { return t.at(static_cast<std::size_t>(id - 1)); };
  for (int i = 1; i <= static_cast<int>(t.size()); ++i) {
    EXPECT_EQ(row(i).id, i);
    EXPECT_EQ(row(i).scale, 1);
    EXPECT_FALSE(row(i).des.empty());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the name begins with the prefix.
    EXPECT_EQ(row(i).name.rfind("vuskglenmor_bigmap_", 0), 0u) << i;
    if (i != 41) {  // row 41 is never drawn
      EXPECT_GE(row(i).x, 0) << i;
      EXPECT_LT(row(i).x, 7600) << i;
      EXPECT_GE(row(i).y, 0) << i;
      EXPECT_LE(row(i).y, 768) << i;
    }
  }
  EXPECT_EQ(row(1).name, "vuskglenmor_bigmap_beike");
  EXPECT_EQ(row(1).x, 258);
  EXPECT_EQ(row(1).y, 111);
  EXPECT_EQ(row(11).name, "vuskglenmor_bigmap_daguanzi");
  EXPECT_EQ(row(11).x, 3739);
  EXPECT_EQ(row(18).name, "vuskglenmor_bigmap_muzhuang");
  EXPECT_EQ(row(18).y, 376);
  EXPECT_EQ(row(21).name, "vuskglenmor_bigmap_shitou2");
  EXPECT_EQ(row(21).x, 6335);
  EXPECT_EQ(row(21).y, 33);
  EXPECT_EQ(row(119).name, "vuskglenmor_bigmap_jingyu");
  // These six rows are the signboards of maps 2 to 7, at row 111 + map; the first map has none
  // among them.
  for (int r = 113; r <= 118; ++r) EXPECT_EQ(row(r).name, "vuskglenmor_bigmap_paizi");
  // Pedestals run left to right, map by map, and each level's plate stands at its pedestal, so that
  // the current-level marker (plate + 100) lands over the right level.
  for (int k = 1; k <= 35; ++k) {
    // Levels are numbered through all maps from 1 to 35. Pedestals take rows 43 to 77 and plates
    // rows 78 to 112, so level 6 has its pedestal in row 48 and its plate in row 83.
    const auto& pedestal = row(42 + k);
    const auto& plate = row(77 + k);
    // Five levels share a map's pedestal: level 5 gives 4 / 5 + 1 = 1 and level 6 gives 5 / 5 + 1
    // = 2.
    EXPECT_EQ(pedestal.name, "vuskglenmor_bigmap_dizuo" + std::to_string((k - 1) / 5 + 1));
    EXPECT_EQ(plate.x, pedestal.x);
    EXPECT_EQ(plate.y, pedestal.y);
    // The marker sits 100 above the plate and must still be within the height of 768.
    EXPECT_LE(plate.y + 100, 768);
    if (k > 1) {
      // Row 41 + k is the pedestal of the level before. For the first level that row is no
      // pedestal, hence the condition.
      EXPECT_GT(pedestal.x, row(41 + k).x);
    }
  }
  // Each signboard stands just before its map's first level.
  for (int m = 2; m <= 7; ++m) {
    // For map 2 the board is row 113. It must stand left of row 48, the map's first level, and
    // right of row 47, the last level of map 1.
    EXPECT_LT(row(111 + m).x, row(42 + (m - 1) * 5 + 1).x);
    EXPECT_GT(row(111 + m).x, row(42 + (m - 1) * 5).x);
  }
  // Every scenery armature name is one whose data the level select unloads when it leaves.
  const std::set<std::string> endings{
      "beike",   "caolvcong", "caolvcong1", "caolvcong2", "daguanzi", "dazicaocong1", "fangzi", "fangzimohu",
      "haixing", "jingyu",    "lvcao1",     "lvcao2",     "lvcao5",   "lvcao6",       "lvshuteng", "muzhuang",
      "paizi",   "san",       "shitou1",    "shitou2",    "shitou3",  "tianshu",      "tianshu1", "tianshu2",
      "tianshu3", "tianshu4", "tianshu5",   "tong",       "xiaoshu",  "xuedui",       "xueren",   "yeshu1",
      "yeshu2",  "yeshu3",    "zicaocong",  "zicaocong1", "zicaocong2"};
  // Cuts off the common prefix by its length alone, relying on the check above that each name
  // starts with it.
  auto ending = [](const zolvi::SceneMapRow& r) { return r.name.substr(std::string("vuskglenmor_bigmap_").size()); };
  // Scenery is looked up in rows 1 to 39 and from 122 on. The rows between hold the pedestals,
  // plates and signboards, among others, and are left out here.
  for (int i = 1; i <= 39; ++i) EXPECT_TRUE(endings.count(ending(row(i)))) << i;
  for (int i = 122; i <= static_cast<int>(t.size()); ++i) EXPECT_TRUE(endings.count(ending(row(i)))) << i;
  EXPECT_EQ(ModuleLoader::instance().requireAs<const zolvi::SceneMapPosTable*>("zolvi.data.read.sceneMapPos")[0], &t);
}

TEST_F(TablesTest, AboutPageTexts) {
  const zolvi::CompanyReadTable& c = zolvi::companyRead();
  // The ids are not consecutive, so the expected ones are listed in table order.
  const int ids[] = {100, 101, 200, 201, 202, 203};
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].id, ids[i]);
    const std::string_view text = c[i].text;
    ASSERT_FALSE(text.empty());
    // Titles and bodies alternate from index 0, so an inserted row would swap the two checks for
    // all rows after it.
    if (i % 2 == 0) {
      EXPECT_EQ(text.find('\n'), std::string_view::npos);  // titles are one line
    } else {
      EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 3);  // several lines...
      EXPECT_EQ(text.back(), '\n');                             // ...ending with an empty line
    }
  }
  EXPECT_EQ(c[4].text, "荆屿");
  // These three look only at whether each module can be found under its name; the contents are
  // checked elsewhere.
  EXPECT_NE(ModuleLoader::instance().requireAs<const zolvi::CompanyReadTable*>("zolvi.config.companyRead"), nullptr);
  EXPECT_NE(ModuleLoader::instance().requireAs<const zolvi::DropConfigTable*>("zolvi.data.read.dropConfig"), nullptr);
  EXPECT_NE(ModuleLoader::instance().requireAs<const zolvi::RemindConfigTable*>("zolvi.data.read.remindConfig"), nullptr);
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, not an error. The tests still notice: the
// JSON parser throws on empty text, and the tuning sheet ends up with no rows and fails its count.
std::string dataFile(const std::string& name) {
  std::ifstream in(std::string(ZOLVI_TEST_DATA_DIR) + "/tables/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads and parses the file anew at each call, so a test keeps the result or the part it needs.
nlohmann::json designTables() { return nlohmann::json::parse(dataFile("tables.json")); }

// Each map's tuning, whole, against the sheet beside the tests: a weight swapped between two
// kinds, a moved ladder start or another answer time all show as a row that differs.
TEST_F(TablesTest, MapTuningIsTheDesignSheetWhole) {
  std::istringstream sheet(dataFile("map_tuning.tsv"));
  std::vector<std::vector<int>> maps, levels, times;
  std::string line;
  while (std::getline(sheet, line)) {
    // Blank lines and lines starting with # are remarks in the sheet and carry no row.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    std::string kind;
    // The first word picks the list and the numbers after it are the row: map 1 113 80 becomes {1,
    // 113, 80} in maps. A word other than map or level puts the row into times.
    cells >> kind;
    std::vector<int> row;
    // Reads until no further number follows, so the three kinds of row may differ in length.
    for (int v; cells >> v;) row.push_back(v);
    (kind == "map" ? maps : kind == "level" ? levels : times).push_back(row);
  }
  // The counts come first and are fatal: 7 maps, 7 x 5 = 35 levels and 9 answer times. A short or
  // missing sheet stops here and not in a long list of differences.
  ASSERT_EQ(maps.size(), 7u);
  ASSERT_EQ(levels.size(), 35u);
  ASSERT_EQ(times.size(), 9u);
  std::vector<std::vector<int>> gotMaps, gotLevels, gotTimes;
  for (int m = 1; m <= 7; ++m) {
    const zolvi::MapConfig& c = *zolvi::loadMapConfig(m);
    gotMaps.push_back({m, c.groundY, c.depth});
    // These three are the same for every map, so they are compared with constants and not with the
    // sheet.
    EXPECT_EQ(std::vector<int>({c.qtDismin, c.qtDismax, c.cfirst}), std::vector<int>({500, 1000, 500})) << m;
    std::vector<std::vector<int>> t;
    for (const auto& r : c.timeConfig) t.push_back({r.max, static_cast<int>(r.time)});
    // Map 1's answer times serve as the pattern. Every map is compared with them here, so one
    // comparison with the sheet after the loop covers all seven.
    if (m == 1) gotTimes = t;
    EXPECT_EQ(t, gotTimes) << "map " << m << " has other answer times than map 1";
    for (int l = 1; l <= 5; ++l) {
      const zolvi::PartConfig& p = *c.part(l);
      const auto& q = p.qwei;
      const auto& g = p.gapsc;
      // The order of the values is the order of the sheet's columns; a column moved in one place
      // must be moved in the other.
      gotLevels.push_back({m, l, q.gaps.wei, q.monster.wei, q.normal.wei, q.brick.wei, q.gift.wei, g.gapnojump.wei,
                           g.onejump.wei, g.twojump.wei, p.ladder.start, p.ladder.laddertop.gift.wei});
      // The sheet's rows do not carry these weights and limits; they are the same for all 35
      // levels.
      EXPECT_EQ(std::vector<int>({q.diamond.wei, q.boss.wei, p.ladder.len, p.max, p.ladder.laddertop.normal.wei,
                                  p.ladder.laddertop.gaps.wei}),
                std::vector<int>({0, 1, 10, 20, 3, 0}))
          << "map " << m << " level " << l;
    }
  }
  EXPECT_EQ(gotMaps, maps);
  EXPECT_EQ(gotTimes, times);
  // Compared row by row so that a failure names the row. Rows are built map by map with levels 1
  // to 5 inside, and the sheet has to keep that order.
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(gotLevels[i], levels[i]) << "sheet row " << i + 1;
}

TEST_F(TablesTest, OperandPatternsAreTheDesignTableWhole) {
  const nlohmann::json want = designTables()["combconfig"];
  const zolvi::CombConfig& c = zolvi::combconfig();
  // Turned into JSON, a whole list is compared at once, length and order included.
  EXPECT_EQ(nlohmann::json(c.mins), want["mins"]);
  EXPECT_EQ(nlohmann::json(c.maxs), want["maxs"]);
  ASSERT_EQ(want["rows"].size(), 35u);
  for (int m = 1; m <= 7; ++m)
    for (int l = 1; l <= 5; ++l) {
      const auto* row = c.row(m, l);
      ASSERT_NE(row, nullptr);
      // The rows lie in one flat list, five to a map: map 2 level 3 is at index 1 x 5 + 3 - 1 = 7.
      EXPECT_EQ(nlohmann::json(*row), want["rows"][static_cast<std::size_t>((m - 1) * 5 + l - 1)])
          << "map " << m << " level " << l;
    }
}

// The enums, asset names, drops and reminder intervals, whole: two drop kinds given one text, a
// reminder of 25 minutes or a role's pictures swapped all differ from the design's table.
TEST_F(TablesTest, EnumsAssetsDropsAndRemindersAreTheDesignTablesWhole) {
  using nlohmann::json;
  const json want = designTables();
  namespace OL = zolvi::GlobalParam::OrderLevel;
  // A list of pairs that each start with a text becomes a JSON object. The order written here does
  // not matter, but a name missing on either side or a changed number does.
  EXPECT_EQ(json({{"lowest", OL::lowest}, {"lower", OL::lower}, {"low", OL::low}, {"normal", OL::normal},
                  {"norLvl_1", OL::norLvl_1}, {"norLvl_2", OL::norLvl_2}, {"norLvl_3", OL::norLvl_3},
                  {"norLvl_4", OL::norLvl_4}, {"norLvl_5", OL::norLvl_5}, {"norLvl_6", OL::norLvl_6},
                  {"high", OL::high}, {"higher", OL::higher}, {"highest", OL::highest}, {"highest2", OL::highest2}}),
            want["OrderLevel"]);
  using B = zolvi::BuildingType;
  // C++ cannot list an enum's names, so each is paired with its value by hand. A value added to
  // the enum needs a line here and an entry in the design table.
  const std::vector<std::pair<const char*, B>> buildings = {
      {"GroundL", B::GroundL},   {"GroundM", B::GroundM},     {"GroundH", B::GroundH},       {"Gosign", B::Gosign},
      {"Box", B::Box},           {"Bridge", B::Bridge},       {"Stopsign", B::Stopsign},     {"Stone", B::Stone},
      {"Gap", B::Gap},           {"OutLineGround", B::OutLineGround}, {"Trap", B::Trap},     {"Dinosaur", B::Dinosaur},
      {"Coin", B::Coin},         {"Life", B::Life},           {"Flower", B::Flower},         {"Fire", B::Fire},
      {"Tree", B::Tree},         {"Question", B::Question},   {"Ladder", B::Ladder},         {"GiftBox", B::GiftBox},
      {"Diamond", B::Diamond},   {"BgMapGoods", B::BgMapGoods}};
  json gotBuildings = json::object();
  for (const auto& [n, v] : buildings) gotBuildings[n] = static_cast<int>(v);
  EXPECT_EQ(gotBuildings, want["BuildingType"]);
  using C = zolvi::ContactLogicType;
  const std::vector<std::pair<const char*, C>> contacts = {
      {"None", C::None}, {"Move", C::Move}, {"MoveBack", C::MoveBack}, {"Fire", C::Fire}, {"Flower", C::Flower},
      {"Eat", C::Eat},   {"Stop", C::Stop}, {"Pause", C::Pause},       {"Jump", C::Jump}, {"JumpToH", C::JumpToH}};
  json gotContacts = json::object();
  for (const auto& [n, v] : contacts) gotContacts[n] = static_cast<int>(v);
  EXPECT_EQ(gotContacts, want["ContactLogicType"]);
  namespace G = zolvi::GroundType;
  EXPECT_EQ(json({{"First", G::First}, {"Middle1", G::Middle1}, {"Middle2", G::Middle2}, {"Middle3", G::Middle3},
                  {"Middle4", G::Middle4}, {"Last", G::Last}}),
            want["GroundType"]);
  namespace D = zolvi::DropType;
  EXPECT_EQ(json({{"DropDiamond", D::DropDiamond}, {"DropRedY", D::DropRedY}, {"DropBlueY", D::DropBlueY},
                  {"DropBtt", D::DropBtt}, {"DropFxx", D::DropFxx}}),
            want["DropType"]);

  const auto& a = zolvi::AssetGlobal;
  json gotStates = json::object();
  // The states asked for are those of the design table, so the loop needs no list of its own.
  for (const auto& [state, movement] : want["AniState"].items()) {
    (void)movement;
    // A state without a movement is recorded under a marker text, which makes the difference
    // readable in the failure output.
    gotStates[state] = a.AniState.movementFor(state).value_or("<none>");
  }
  EXPECT_EQ(gotStates, want["AniState"]);
  // AniTable is an ordered list, so two roles changing places fail here even though each is still
  // present.
  EXPECT_EQ(json(a.AssetPlayer.AniTable), want["AniTable"]);
  json gotPlayers = json::object();
  for (int i = 1; i <= 5; ++i) {
    const zolvi::RoleAsset* r = a.AssetPlayer.byIndex(i);
    ASSERT_NE(r, nullptr);
    // The list counts from 0 and byIndex from 1, and both must name the same role at every place.
    EXPECT_EQ(r->key, a.AssetPlayer.AniTable[static_cast<std::size_t>(i - 1)]);
    // The same address is wanted, so the lookups by key and by number give one record and not two
    // copies that could drift apart.
    EXPECT_EQ(a.AssetPlayer.byKey(r->key), r);
    gotPlayers[std::string(r->key)] = {{"Ani", r->Ani}, {"picUrl", r->picUrl}, {"nameUrl", r->nameUrl}};
  }
  EXPECT_EQ(gotPlayers, want["AssetPlayer"]);
  EXPECT_EQ(json({{"Flower", a.AssetMonster.Ani.Flower}, {"Hedgehog", a.AssetMonster.Ani.Hedgehog}}),
            want["AssetMonster"]);

  json gotDrops = json::array();
  // Drops and reminders go into arrays, so the order of their rows is compared too, unlike the
  // objects above.
  for (const auto& r : zolvi::dropConfig().rows)
    gotDrops.push_back({{"key", r.key}, {"wei", r.wei}, {"dropType", r.dropType}});
  EXPECT_EQ(gotDrops, want["dropConfig"]);
  json gotReminders = json::array();
  for (const auto& r : zolvi::remindConfig()) gotReminders.push_back({{"id", r.id}, {"times", r.times}, {"word", r.word}});
  EXPECT_EQ(gotReminders, want["remindConfig"]);
}

}  // namespace
