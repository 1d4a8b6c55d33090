#include <gtest/gtest.h>

#include "core/global/GlobalClient.h"
#include "engine/render/ResourcePath.h"

namespace {

using Paths = std::vector<std::string>;

class GlobalClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::GlobalClient.reset();
    engine::setSearchPaths({"res/"});
  }
  void TearDown() override {
    core::GlobalClient.reset();
    engine::resetSearchPaths();
  }
};

TEST_F(GlobalClientTest, CoreFolderComesAndGoesAndIsNeverDoubled) {
  auto& gc = core::GlobalClient;
  gc.addCorePath("coreres");
  gc.addCorePath("coreres");
  EXPECT_EQ(gc.corePaths(), Paths{"coreres"});
  // Two popups opened in a row leave the folder once on the list.
  gc.addCorePathToSearch();
  gc.addCorePathToSearch();
  EXPECT_EQ(engine::searchPaths(), (Paths{"res/", "coreres"}));
  // One closing takes every entry that contains the folder, also one added by someone else.
  engine::searchPaths().push_back("res/coreres/");
  gc.removeCorePathFromSearch();
  EXPECT_EQ(engine::searchPaths(), Paths{"res/"});
}

TEST_F(GlobalClientTest, RefreshSeesPathsOthersAdded) {
  auto& gc = core::GlobalClient;
  gc.addCorePath("coreres");
  engine::addSearchPath("extra/");
  gc.addCorePathToSearch();
  EXPECT_EQ(engine::searchPaths(), (Paths{"res/", "extra/", "coreres"}));
  gc.addSearchPaths({"one/", "res/", "two/"});
  EXPECT_EQ(engine::searchPaths(), (Paths{"res/", "extra/", "coreres", "one/", "two/"}));
  gc.removeASingPath("one");  // every entry whose text contains it
  gc.addASingPath("res");     // contained in "res/" already
  EXPECT_EQ(engine::searchPaths(), (Paths{"res/", "extra/", "coreres", "two/"}));
}

// Whoever changed the platform's list before a commit, every duplicate goes, wherever it stands:
// the first occurrence of each folder stays, in the order of the rest.
TEST_F(GlobalClientTest, ACommitDropsDuplicatesWhereverTheyStand) {
  struct Case {
    const char* what;
    Paths before;
    Paths after;
  };
  const std::vector<Case> cases = {
      {"first and second", {"res/", "res/", "a/"}, {"res/", "a/", "coreres"}},
      {"in the middle", {"res/", "a/", "b/", "a/", "c/"}, {"res/", "a/", "b/", "c/", "coreres"}},
      {"the core folder ahead of its own append", {"coreres", "res/"}, {"coreres", "res/"}},
      {"three of one", {"x/", "res/", "x/", "x/"}, {"x/", "res/", "coreres"}},
      {"two pairs crossed", {"a/", "b/", "a/", "b/"}, {"a/", "b/", "coreres"}},
  };
  for (const Case& c : cases) {
    core::GlobalClient.reset();
    engine::setSearchPaths(c.before);
    core::GlobalClient.addCorePath("coreres");
    core::GlobalClient.addCorePathToSearch();
    EXPECT_EQ(engine::searchPaths(), c.after) << c.what;
  }
}

TEST_F(GlobalClientTest, HubModeSwitchesBetweenHubAndSubGameFolders) {
  auto& gc = core::GlobalClient;
  std::vector<std::string> calls;
  gc.hooks.stopMusic = [&] { calls.push_back("stopMusic"); };
  gc.hooks.smallGameLoginIn = [&] { calls.push_back("loginIn"); };
  gc.hooks.smallGameLoginOut = [&](int id) { calls.push_back("loginOut" + std::to_string(id)); };
  gc.hooks.showSceneModule = [&](const std::string& m) { calls.push_back("scene:" + m); };
  gc.addPlatSearchPath("");  // refused
  gc.addPlatSearchPath("hub/");
  gc.addPlatSearchPath("hub/");  // already a hub folder
  EXPECT_EQ(engine::searchPaths(), (Paths{"hub/"}));  // the working list started empty
  gc.enterToSmallGameScene("none", "x.Start");        // no folders: nothing happens
  EXPECT_TRUE(calls.empty());
  gc.addSmallGamePath("zolvi", "games/zolvi/");
  gc.setGameCenterScene("hub.Scene");
  gc.enterToSmallGameScene("zolvi", "test.NoSuchStartModule");
  EXPECT_EQ(engine::searchPaths(), (Paths{"games/zolvi/"}));
  core::GAME_SERVER_ID = 0;
  gc.backToGameCenter();
  EXPECT_EQ(core::GAME_SERVER_ID, 1);
  EXPECT_EQ(engine::searchPaths(), (Paths{"hub/"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"stopMusic", "loginIn", "loginOut1", "scene:hub.Scene"}));
  EXPECT_EQ(gc.hasGameCenter(), "");
}

}  // namespace
