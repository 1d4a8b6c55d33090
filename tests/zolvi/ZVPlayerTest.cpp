#include <gtest/gtest.h>

#include <functional>
#include <set>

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
  testsupport::TempDataDir dir;
  std::vector<std::string> saveTypes;
  int target = 0;

  void SetUp() override {
    config::resetSettings();
    config::settings().xxteaKey = "abcdefgh2024";
    core::message.removeAllMessage();
    core::message.addMessage(
        &target, core::CoreMesgType::clientSaveData,
        [this](core::MsgTarget, core::MsgPayload& p) {
          const std::string* t = p.get<std::string>("type");
          saveTypes.push_back(t ? *t : "<no type>");
        },
        "record");
    start();
  }
  void TearDown() override {
    core::message.removeAllMessage();
    zolvi::resetZVPlayer();
    core::resetUserData();
    config::resetSettings();
  }
  // A start of the program: the save tree, then the record's module.
  void start() {
    zolvi::resetZVPlayer();
    core::resetUserData();
    core::initUserData();
    ASSERT_NE(engine::ModuleLoader::instance().requireAs<ZVPlayerRecord*>(zolvi::kZVPlayerModule), nullptr);
  }
  // Starts again over a save file holding the given record.
  void startWith(const json& record) {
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
  EXPECT_FALSE(engine::fileUtils().isFileExist(dir.file(core::kSaveFileName)));
}

TEST_F(ZVPlayerTest, SaveValuesWritesEveryKeyAndAnnouncesTheSave) {
  ASSERT_TRUE(ZVPlayer.saveValues());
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
  ZVPlayer.OldDay = {{"day", 3}};
  ASSERT_TRUE(ZVPlayer.saveValues());
  start();
  EXPECT_EQ(userData["zolviData"]["addsubRight_key"], 1);
  EXPECT_EQ(ZVPlayer.AddSubRightRightNum, 1);
  EXPECT_EQ(ZVPlayer.AddSubQuestion, std::vector<std::string>{"12-3+4"});
  EXPECT_EQ(ZVPlayer.LoginTime, (std::vector<std::int64_t>{1700000000, 1700003600}));
  EXPECT_EQ(ZVPlayer.SignOutTime, (std::vector<std::int64_t>{1700000100, 0}));
  EXPECT_EQ(ZVPlayer.SleepTime, 1);
  EXPECT_EQ(ZVPlayer.OldDay, json({{"day", 3}}));
}

TEST_F(ZVPlayerTest, StoredZeroIsKeptAndUnknownKeysStayUntouched) {
  startWith({{"sha_che_yao", 0}, {"diamond_key", 0}, {"from_a_later_version", {{"a", {1, 2}}}}});
  EXPECT_EQ(ZVPlayer.RedPorpNum, 0);
  EXPECT_EQ(ZVPlayer.DiamondNum, 0);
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
    std::function<json()> field;
    json expected;
  };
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
    startWith({{c.key, c.stored}, {"highrq_key", 9}});
    EXPECT_EQ(c.field(), c.expected) << c.key << " = " << c.stored.dump();
    EXPECT_EQ(userData["zolviData"][c.key], c.expected) << c.key << " = " << c.stored.dump();
    EXPECT_EQ(ZVPlayer.HighrqNum, 9) << c.key;
  }
}

TEST_F(ZVPlayerTest, ARecordThatIsNotATableStartsAfresh) {
  startWith(json("broken"));
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
  EXPECT_TRUE(userData["zolviData"].is_object());
}

TEST_F(ZVPlayerTest, LoadValuesAfterTheSubtreeWasReplaced) {
  ZVPlayer.DiamondNum = 5;
  userData["zolviData"] = {{"sha_che_yao", 4}};
  ZVPlayer.loadValues();
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
  EXPECT_EQ(ZVPlayer.RedPorpNum, 4);
  EXPECT_EQ(userData["zolviData"]["diamond_key"], 1000);
}

TEST_F(ZVPlayerTest, GetValueStoresTheDefaultOnlyWhenAbsent) {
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
  ZVPlayer.DiamondNum = 7;
  loader.require(zolvi::kZVPlayerModule);
  EXPECT_EQ(ZVPlayer.DiamondNum, 7) << "a cached module does not reload the record";
  loader.drop(zolvi::kZVPlayerModule);
  loader.require(zolvi::kZVPlayerModule);
  EXPECT_EQ(ZVPlayer.DiamondNum, 1000);
}

}  // namespace
