/*
 * Checks that the player's record survives saving, restarting, damaged data and reloading of its
 * module. The record lives in two places: typed fields on ZVPlayer and a json subtree,
 * userData["zolviData"]. Loading goes from the tree to the fields and puts defaults in both where
 * a value is missing or unusable; saveValues goes from the fields to the tree and on to the save
 * file. The fixture imitates a program start in that order, tree first and record second, and can
 * do so over a save file prepared by the test. The closing test compares keys and defaults with a
 * table kept outside the code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"
#include "support/TempDataDir.h"
#include "zolvi/data/info/ZVPlayer.h"

namespace {

using core::userData;
using nlohmann::json;
using zolvi::ZVPlayer;
using zolvi::ZVPlayerRecord;

class ZVPlayerTest : public ::testing::Test {
 protected:
  // As a member it exists before SetUp and outlives TearDown, so the save file of each test stays
  // inside it.
  testsupport::TempDataDir dir;
  // The type carried by each save announcement, in the order they arrive.
  std::vector<std::string> saveTypes;
  // Only its address matters: it identifies the listener to the message manager.
  int target = 0;

  // The settings and the listener have to be in place before start(), so that the first load
  // already runs with the test's key and a save made while starting would be recorded too.
  void SetUp() override {
    config::resetSettings();
    config::settings().xxteaKey = "abcdefgh2024";
    core::message.removeAllMessage();
    core::message.addMessage(
        &target, core::CoreMesgType::clientSaveData,
        [this](core::MsgTarget, core::MsgPayload& p) {
          const std::string* t = p.get<std::string>("type");
          // A message without a type leaves a visible mark, so it fails a comparison instead of
          // passing unnoticed.
          saveTypes.push_back(t ? *t : "<no type>");
        },
        "record");
    start();
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    core::message.removeAllMessage();
    zolvi::resetZVPlayer();
    core::resetUserData();
    config::resetSettings();
  }
  // A start of the program: the save tree, then the record's module.
  void start() {
    // Both copies in memory are dropped first, so whatever a test sees afterwards came from the
    // save file or from the defaults. The tree has to be set up before the module is required,
    // because loading the record reads it.
    zolvi::resetZVPlayer();
    core::resetUserData();
    core::initUserData();
    // A failed ASSERT leaves only start(); the calling test carries on.
    ASSERT_NE(engine::ModuleLoader::instance().requireAs<ZVPlayerRecord*>(zolvi::kZVPlayerModule), nullptr);
  }
  // Starts again over a save file holding the given record.
  void startWith(const json& record) {
    // The subtree is replaced and saved directly. ZVPlayer.saveValues() would write the typed
    // fields over the prepared record.
    userData["zolviData"] = record;
    ASSERT_TRUE(core::saveUserData());
    start();
  }
  std::set<std::string> storedKeys() const {
    std::set<std::string> keys;
    for (auto it = userData["zolviData"].begin(); it != userData["zolviData"].end(); ++it) keys.insert(it.key());
    return keys;
  }
};

// With no save file, each value seen here is a default. The counters are a sample; the table test
// at the end covers all the fields.
TEST_F(ZVPlayerTest, FirstStartHasEveryDefault) {
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
  EXPECT_EQ(ZVPlayer.SleepTime, 3);
  EXPECT_EQ(ZVPlayer.Levels, 1);
  EXPECT_EQ(ZVPlayer.IsPlayMusic, 1);
  EXPECT_EQ(ZVPlayer.IsPlaySounds, 1);
  for (int n : {ZVPlayer.RedPorpNum, ZVPlayer.BluePorpNum, ZVPlayer.BbtNum, ZVPlayer.FxxNum, ZVPlayer.HighrqNum,
                ZVPlayer.AllGetNum, ZVPlayer.AddRightNum, ZVPlayer.AddSubMulDivErrorNum, ZVPlayer.ALLRight_Num})
    EXPECT_EQ(n, 0);
  EXPECT_TRUE(ZVPlayer.AddWQuestion.empty());
  EXPECT_TRUE(ZVPlayer.AddSubMulDivQuestion.empty());
  EXPECT_TRUE(ZVPlayer.LoginTime.empty());
  EXPECT_EQ(ZVPlayer.OldDay, json::object());
  // Loading fills the subtree with every key but writes nothing.
  const auto all = ZVPlayerRecord::allKeys();
  EXPECT_EQ(all.size(), 36u);
  EXPECT_EQ(storedKeys(), std::set<std::string>(all.begin(), all.end()));
  EXPECT_EQ(userData["zolviData"]["diamond_key"], 1000);
  // The defaults exist only in memory until something saves, so a start alone leaves no file
  // behind.
  EXPECT_FALSE(engine::fileUtils().isFileExist(dir.file(core::kSaveFileName)));
}

TEST_F(ZVPlayerTest, SaveValuesWritesEveryKeyAndAnnouncesTheSave) {
  ASSERT_TRUE(ZVPlayer.saveValues());
  // Exactly one entry: starting announced nothing, and one saveValues announces once.
  EXPECT_EQ(saveTypes, std::vector<std::string>{"SynZolviData"});
  const auto all = ZVPlayerRecord::allKeys();
  EXPECT_EQ(storedKeys(), std::set<std::string>(all.begin(), all.end()));
  EXPECT_TRUE(engine::fileUtils().isFileExist(dir.file(core::kSaveFileName)));
}

TEST_F(ZVPlayerTest, ChangesSurviveARestartUnderTheirKeys) {
  ZVPlayer.AddSubRightRightNum += 1;
  ZVPlayer.AddSubQuestion.insert(ZVPlayer.AddSubQuestion.begin(), "12-3+4");
  ZVPlayer.LoginTime = {1700000000, 1700003600};
  ZVPlayer.SignOutTime = {1700000100, 0};
  ZVPlayer.SleepTime = 1;
  // A braced list of name and value pairs becomes a json object, here {"day": 3}.
  ZVPlayer.OldDay = {{"day", 3}};
  ASSERT_TRUE(ZVPlayer.saveValues());
  // The restart discards the fields and the tree, so the values checked below must have gone
  // through the file.
  start();
  EXPECT_EQ(userData["zolviData"]["addsubRight_key"], 1);
  EXPECT_EQ(ZVPlayer.AddSubRightRightNum, 1);
  EXPECT_EQ(ZVPlayer.AddSubQuestion, std::vector<std::string>{"12-3+4"});
  EXPECT_EQ(ZVPlayer.LoginTime, (std::vector<std::int64_t>{1700000000, 1700003600}));
  EXPECT_EQ(ZVPlayer.SignOutTime, (std::vector<std::int64_t>{1700000100, 0}));
  EXPECT_EQ(ZVPlayer.SleepTime, 1);
  EXPECT_EQ(ZVPlayer.OldDay, json({{"day", 3}}));
}

// The default of diamond_key is 1000, so a stored 0 that still reads 0 shows that presence is
// tested and not truth.
TEST_F(ZVPlayerTest, StoredZeroIsKeptAndUnknownKeysStayUntouched) {
  startWith({{"sha_che_yao", 0}, {"diamond_key", 0}, {"from_a_later_version", {{"a", {1, 2}}}}});
  EXPECT_EQ(ZVPlayer.RedPorpNum, 0);
  EXPECT_EQ(ZVPlayer.DiamondNum, 0);
  // Changing another field and saving makes the record write itself out, which is the moment an
  // unknown key could be lost.
  ZVPlayer.FxxNum = 2;
  ASSERT_TRUE(ZVPlayer.saveValues());
  start();
  EXPECT_EQ(ZVPlayer.DiamondNum, 0);
  EXPECT_EQ(ZVPlayer.FxxNum, 2);
  EXPECT_EQ(userData["zolviData"]["from_a_later_version"], json({{"a", {1, 2}}}));
}

// A value the game cannot use would later index a table out of range or stop a screen; it falls
// back to the field's default, in the record and in the tree, and good neighbours are unaffected.
TEST_F(ZVPlayerTest, WrongTypesFallBackToDefaults) {
  struct Case {
    const char* key;
    json stored;
    // A function and not a value, because the field has to be read after the record of that case
    // has been loaded.
    std::function<json()> field;
    json expected;
  };
  // SleepTime accepts whole numbers from 1 to 3: 0, 4, 2.5, true and the text "2" all fall back to
  // 3, while 1.0 is accepted as 1. 1e12 does not fit an int and gives the default 1000. A list is
  // taken whole or not at all: one number among the texts empties it.
  const std::vector<Case> cases = {
      {"SleepTime_key", 0, [] { return ZVPlayer.SleepTime; }, 3},
      {"SleepTime_key", 4, [] { return ZVPlayer.SleepTime; }, 3},
      {"SleepTime_key", "2", [] { return ZVPlayer.SleepTime; }, 3},
      {"SleepTime_key", 2.5, [] { return ZVPlayer.SleepTime; }, 3},
      {"SleepTime_key", true, [] { return ZVPlayer.SleepTime; }, 3},
      {"SleepTime_key", 2, [] { return ZVPlayer.SleepTime; }, 2},
      {"SleepTime_key", 1.0, [] { return ZVPlayer.SleepTime; }, 1},
      {"diamond_key", "lots", [] { return ZVPlayer.DiamondNum; }, 1000},
      {"diamond_key", 1e12, [] { return ZVPlayer.DiamondNum; }, 1000},
      {"fu_huo_chao", nullptr, [] { return ZVPlayer.BbtNum; }, 0},
      {"chi_dun_yao", 3.0, [] { return ZVPlayer.BluePorpNum; }, 3},
      {"AddWQuestion_key", "1+1", [] { return json(ZVPlayer.AddWQuestion); }, json::array()},
      {"AddWQuestion_key", {"1+1", 2}, [] { return json(ZVPlayer.AddWQuestion); }, json::array()},
      {"AddWQuestion_key", {"1+1", "2+2"}, [] { return json(ZVPlayer.AddWQuestion); }, {"1+1", "2+2"}},
      {"LoginTime", {"yesterday"}, [] { return json(ZVPlayer.LoginTime); }, json::array()},
      {"LoginTime", {{"up", 1}}, [] { return json(ZVPlayer.LoginTime); }, json::array()},
      {"OldDay_key", 5, [] { return ZVPlayer.OldDay; }, json::object()},
      {"isplaymusic_key", "yes", [] { return ZVPlayer.IsPlayMusic; }, 1},
  };
  for (const Case& c : cases) {
    // highrq_key is the good neighbour: 9 is not its default, so it shows whether a bad value
    // spoils the rest of the record.
    startWith({{c.key, c.stored}, {"highrq_key", 9}});
    EXPECT_EQ(c.field(), c.expected) << c.key << " = " << c.stored.dump();
    // Json compares whole and floating numbers by value, so a stored 3.0 matches the expected 3
    // here in either form.
    EXPECT_EQ(userData["zolviData"][c.key], c.expected) << c.key << " = " << c.stored.dump();
    EXPECT_EQ(ZVPlayer.HighrqNum, 9) << c.key;
  }
}

TEST_F(ZVPlayerTest, ARecordThatIsNotATableStartsAfresh) {
  // Round brackets make a json text; braces would make a list holding one text.
  startWith(json("broken"));
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
  EXPECT_TRUE(userData["zolviData"].is_object());
}

// Nothing is saved or restarted here. The new subtree has no diamond_key, so loadValues must
// return the field to 1000 and not keep the 5 it held before.
TEST_F(ZVPlayerTest, LoadValuesAfterTheSubtreeWasReplaced) {
  ZVPlayer.DiamondNum = 5;
  userData["zolviData"] = {{"sha_che_yao", 4}};
  ZVPlayer.loadValues();
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
  EXPECT_EQ(ZVPlayer.RedPorpNum, 4);
  EXPECT_EQ(userData["zolviData"]["diamond_key"], 1000);
}

TEST_F(ZVPlayerTest, GetValueStoresTheDefaultOnlyWhenAbsent) {
  // false is the telling value: a lookup that tested for truth would take it for absent and hand
  // back true.
  ZVPlayer.setValue("flag", false);
  EXPECT_EQ(ZVPlayer.getValue("flag", true), false);
  EXPECT_EQ(ZVPlayer.getValue("fresh", 7), 7);
  EXPECT_EQ(userData["zolviData"]["fresh"], 7);
  // The value handed back is the stored one, so a change to it is in the tree.
  json& list = ZVPlayer.getValue("list", json::array());
  list.push_back("x");
  EXPECT_EQ(userData["zolviData"]["list"], json({"x"}));
}

TEST_F(ZVPlayerTest, TheModuleLoadsOnceAndAgainAfterADrop) {
  auto& loader = engine::ModuleLoader::instance();
  // Only the field changes and the tree keeps 1000, so a reload shows at once as a return to 1000.
  ZVPlayer.DiamondNum = 7;
  loader.require(zolvi::kZVPlayerModule);
  EXPECT_EQ(ZVPlayer.DiamondNum, 7) << "a cached module does not reload the record";
  loader.drop(zolvi::kZVPlayerModule);
  loader.require(zolvi::kZVPlayerModule);
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
}

}  // namespace

namespace {

// One line of the table: the field's name in ZVPlayer, its key in the save, the kind of value and
// the default as json.
struct RecordRow {
  std::string field, key, kind;
  json fallback;
};

// The record's table as the game's design gives it, kept beside the tests: the save keys are the
// file format, so they are checked against it and not against the code's own list.
std::vector<RecordRow> recordTable() {
  std::ifstream in(std::string(ZOLVI_TEST_DATA_DIR) + "/player_record.tsv");
  std::vector<RecordRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    RecordRow r;
    std::string fallback;
    std::getline(cells, r.field, '\t');
    std::getline(cells, r.key, '\t');
    std::getline(cells, r.kind, '\t');
    std::getline(cells, fallback, '\t');
    r.fallback = json::parse(fallback);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Each field of the record by its name, as json.
json fieldValue(const std::string& name) {
  const zolvi::ZVPlayerRecord& p = ZVPlayer;
  const std::map<std::string, std::function<json()>> fields = {
      {"SleepTime", [&] { return json(p.SleepTime); }},
      {"DiamondNum", [&] { return json(p.DiamondNum); }},
      {"RedPorpNum", [&] { return json(p.RedPorpNum); }},
      {"BluePorpNum", [&] { return json(p.BluePorpNum); }},
      {"BbtNum", [&] { return json(p.BbtNum); }},
      {"FxxNum", [&] { return json(p.FxxNum); }},
      {"HighrqNum", [&] { return json(p.HighrqNum); }},
      {"AllGetNum", [&] { return json(p.AllGetNum); }},
      {"AddRightNum", [&] { return json(p.AddRightNum); }},
      {"ReduceRightNum", [&] { return json(p.ReduceRightNum); }},
      {"MultiplyRightNum", [&] { return json(p.MultiplyRightNum); }},
      {"ExceptRightNum", [&] { return json(p.ExceptRightNum); }},
      {"AddSubRightRightNum", [&] { return json(p.AddSubRightRightNum); }},
      {"MulDivRightNum", [&] { return json(p.MulDivRightNum); }},
      {"AddSubMulDivRightNum", [&] { return json(p.AddSubMulDivRightNum); }},
      {"AddErrorNum", [&] { return json(p.AddErrorNum); }},
      {"ReduceErrorNum", [&] { return json(p.ReduceErrorNum); }},
      {"MultiplyErrorNum", [&] { return json(p.MultiplyErrorNum); }},
      {"ExceptErrorNum", [&] { return json(p.ExceptErrorNum); }},
      {"AddSubErrorNum", [&] { return json(p.AddSubErrorNum); }},
      {"MulDivErrorNum", [&] { return json(p.MulDivErrorNum); }},
      {"AddSubMulDivErrorNum", [&] { return json(p.AddSubMulDivErrorNum); }},
      {"AddWQuestion", [&] { return json(p.AddWQuestion); }},
      {"SubWQuestion", [&] { return json(p.SubWQuestion); }},
      {"MulWQuestion", [&] { return json(p.MulWQuestion); }},
      {"DivWQuestion", [&] { return json(p.DivWQuestion); }},
      {"AddSubQuestion", [&] { return json(p.AddSubQuestion); }},
      {"MulDivQuestion", [&] { return json(p.MulDivQuestion); }},
      {"AddSubMulDivQuestion", [&] { return json(p.AddSubMulDivQuestion); }},
      {"LoginTime", [&] { return json(p.LoginTime); }},
      {"SignOutTime", [&] { return json(p.SignOutTime); }},
      {"Levels", [&] { return json(p.Levels); }},
      {"ALLRight_Num", [&] { return json(p.ALLRight_Num); }},
      {"IsPlayMusic", [&] { return json(p.IsPlayMusic); }},
      {"IsPlaySounds", [&] { return json(p.IsPlaySounds); }},
      {"OldDay", [&] { return p.OldDay; }},
  };
  auto it = fields.find(name);
  return it == fields.end() ? json("<no such field>") : it->second();
}

// A value of the row's kind that no other row gets.
json distinctValue(const RecordRow& r, int i) {
  if (r.field == "SleepTime") return 2;
  if (r.field == "IsPlayMusic" || r.field == "IsPlaySounds") return 0;
  if (r.kind == "int") return 100 + i;
  if (r.kind == "texts") return json::array({std::to_string(i) + "+" + std::to_string(i)});
  if (r.kind == "ints") return json::array({1700000000 + i});
  return json{{"day", i}};
}

TEST_F(ZVPlayerTest, SaveKeysAndDefaultsAreTheRecordsTable) {
  const std::vector<RecordRow> rows = recordTable();
  // Stops here if the table is missing or short, since the loops below would otherwise check fewer
  // fields and still pass.
  ASSERT_EQ(rows.size(), 36u);
  // A first start saves exactly the table's keys with the table's defaults.
  ASSERT_TRUE(ZVPlayer.saveValues());
  json expected = json::object();
  for (const RecordRow& r : rows) expected[r.key] = r.fallback;
  // Comparing the whole subtree also catches a key that the table does not have.
  EXPECT_EQ(userData["zolviData"], expected);
  // Each field reads from its own key and writes back to it: a value stored under each key shows
  // in the field the table names, and survives the next save and restart.
  json stored = json::object();
  for (std::size_t i = 0; i < rows.size(); ++i) stored[rows[i].key] = distinctValue(rows[i], static_cast<int>(i));
  startWith(stored);
  // The expected value is looked up by the table's key and the actual one by its field name, so
  // two int fields with swapped keys would show as, say, 105 against 106.
  for (const RecordRow& r : rows) EXPECT_EQ(fieldValue(r.field), stored[r.key]) << r.field << " / " << r.key;
  ASSERT_TRUE(ZVPlayer.saveValues());
  start();
  // After a second trip through the file the tree must equal what was planted, so no field was
  // written under another's key and no key was added or lost.
  EXPECT_EQ(userData["zolviData"], stored);
}

}  // namespace
