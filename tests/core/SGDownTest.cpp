/*
 * Drives the sub-game downloader against a local HTTP server and a temporary cache folder. A test
 * describes the files with serve, pushes the shared config, and pumps HTTP until the last bus
 * message says the check ended well or failed. It then compares the messages, the recorded
 * requests and the files on disk. The manager, the bus and the cache path are global, so the
 * fixture clears them before and after each test. The server handler runs on other threads, which
 * is why its data is locked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "core/manager/SGDownManager.h"
#include "engine/device/NativeAlert.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackHttp.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using core::sgdownManager;

std::string md5(const std::string& s) { return engine::FileUtils::md5(s); }

// A file server for one sub-game ("maze") on 127.0.0.1: the check list and the listed files, every
// GET recorded. The cache is a temporary folder.
class SubGameDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    core::message.removeAllMessage();
    sgdownManager.cleanDownList();
    // Ends in a slash because paths are made by plain joining, as inCache does with the game's
    // name.
    core::device_cachepath = cache.str() + "/cache/";
    srv.server().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mu);
      // Recorded before the outcome is known, so failed tries and unknown paths count as requests
      // too.
      fetched.push_back(req.path);
      auto it = files.find(req.path);
      // A path without planned failures gets an entry of 0 here and is served at once. A planned 2
      // answers status 500 twice, and the third try gets the file.
      int& failures = failFirst[req.path];
      if (failures > 0) {
        --failures;
        res.status = 500;
        return;
      }
      if (it == files.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    ASSERT_GT(srv.start(), 0);
    for (const std::string& name : {core::CoreMesgType::checkFileOk, core::CoreMesgType::checkFileIng,
                                    core::CoreMesgType::checkFileError}) {
      core::message.addMessage(this, name, [this](core::MsgTarget, core::MsgPayload& p) {
        events.push_back(p.msg.toString());
        auto* cfg = p.get<core::SGDownConfigPtr>("config");
        // Compares the pointers, so each message has to carry the very config that was pushed and
        // not a copy of it.
        EXPECT_TRUE(cfg && *cfg == config);
      }, "record");
    }
    config = std::make_shared<core::SGDownConfig>();
    config->gameName = "maze";
    config->filePath = "check.json";
    config->serverPath = srv.url("/lists");
  }
  void TearDown() override {
    // Jobs and open requests end first, while the listeners and the server they may still use
    // exist.
    sgdownManager.cleanDownList();
    engine::http().cancelAll();
    core::message.removeAllMessage();
    core::resetCoreGlobals();
    // srv is declared before the lock and the maps, so it is destroyed after them. Stopping it
    // here keeps the handler from using members that are already gone.
    srv.stop();
  }
  // The check list on the server, with these files (key -> body) served under the file root.
  void serve(const json& assets, const std::map<std::string, std::pair<std::string, std::string>>& listed) {
    json she = json::object();
    std::lock_guard<std::mutex> lock(mu);
    for (const auto& [key, entry] : listed) {
      // The listed md5 is that of the served body, so a download passes unless a test changes the
      // body afterwards.
      she[key] = {{"c", md5(entry.second)}};
      files["/files/maze/" + core::SGDown::platformFolder() + "/" + entry.first] = entry.second;
    }
    // The list names its own server for the files, apart from the one that the config gives for
    // the list itself.
    json list = {{"serverPath", srv.url("/files/")}, {"gameName", "maze"}, {"assetsPath", assets}, {"she", she}};
    files["/lists/maze/" + core::SGDown::platformFolder() + "/check.json"] = list.dump();
  }
  std::string inCache(const std::string& rel) const { return core::device_cachepath + "maze/" + rel; }
  // Looks at the last message only. A test that runs a second job has to clear events first, or
  // the old result would end the wait at once.
  bool finished() const {
    return !events.empty() && (events.back() == core::CoreMesgType::checkFileOk || events.back() == core::CoreMesgType::checkFileError);
  }
  bool runToEnd() { return testsupport::pumpHttpUntil([this] { return finished(); }); }
  // Returns a copy made under the lock, since the handler may add to the list at any moment.
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(mu);
    return fetched;
  }

  testsupport::TempDir cache;
  testsupport::LoopbackHttp srv;
  // Guards what the handler shares with the test. The bus messages in events are written and read
  // without it.
  std::mutex mu;
  std::map<std::string, std::string> files;
  std::map<std::string, int> failFirst;
  std::vector<std::string> fetched;
  std::vector<std::string> events;
  core::SGDownConfigPtr config;
};

// Maps the first part of a file key to its folder. "img_a_b.png" is split at the first underscore
// only, which gives res/img and the name a_b.png.
const json kAssets = {{"img", "res/img"}, {"snd", "res/sound"}};

TEST_F(SubGameDownload, FilesAlreadyCachedWithTheirMd5MeanOnlyTheCheckListIsFetched) {
  serve(kAssets, {{"img_a_b.png", {"res/img/a_b.png", "PNG-A"}}, {"snd_hit.mp3", {"res/sound/hit.mp3", "MP3"}}});
  ASSERT_TRUE(engine::fileUtils().createDirectory(inCache("res/img")));
  ASSERT_TRUE(engine::fileUtils().createDirectory(inCache("res/sound")));
  ASSERT_TRUE(engine::fileUtils().writeFile(inCache("res/img/a_b.png"), "PNG-A"));
  ASSERT_TRUE(engine::fileUtils().writeFile(inCache("res/sound/hit.mp3"), "MP3"));

  EXPECT_TRUE(sgdownManager.pushConfig(config));
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(requests(), std::vector<std::string>{"/lists/maze/ios/check.json"});
  EXPECT_EQ(events.back(), core::CoreMesgType::checkFileOk);
  // The check list is kept in the cache beside the files it describes.
  EXPECT_TRUE(engine::fileUtils().isFileExist(inCache("check.json")));
  EXPECT_FALSE(sgdownManager.checkising("maze"));
  EXPECT_EQ(sgdownManager.getPercent("maze"), std::make_pair(100, 100));

  // Finished: asking again answers at once and fetches nothing.
  events.clear();
  // False means that no job was started, yet the caller still hears the result: the message
  // arrives during the call, without any pumping.
  EXPECT_FALSE(sgdownManager.pushConfig(config));
  EXPECT_EQ(events, std::vector<std::string>{core::CoreMesgType::checkFileOk});
  EXPECT_EQ(requests().size(), 1u);
}

TEST_F(SubGameDownload, MissingAndChangedFilesAreFetchedIntoTheFolderOfTheKeysFirstPart) {
  serve(kAssets, {{"img_a_b.png", {"res/img/a_b.png", "PNG-A"}}, {"snd_hit.mp3", {"res/sound/hit.mp3", "MP3-NEW"}}});
  ASSERT_TRUE(engine::fileUtils().createDirectory(inCache("res/sound")));
  // The file is there but has another md5, so being present is not enough to skip the download.
  ASSERT_TRUE(engine::fileUtils().writeFile(inCache("res/sound/hit.mp3"), "MP3-OLD"));
  failFirst["/files/maze/ios/res/img/a_b.png"] = 2;  // asked for again until it arrives

  EXPECT_TRUE(sgdownManager.pushConfig(config));
  EXPECT_TRUE(sgdownManager.checkising("maze"));
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(events.back(), core::CoreMesgType::checkFileOk);
  EXPECT_EQ(engine::fileUtils().readFile(inCache("res/img/a_b.png")).value_or(""), "PNG-A");
  EXPECT_EQ(engine::fileUtils().readFile(inCache("res/sound/hit.mp3")).value_or(""), "MP3-NEW");
  // Check list, three tries of a_b.png, hit.mp3 once.
  EXPECT_EQ(requests().size(), 5u);
  // Only files that have to be fetched count towards the maximum; here both do.
  EXPECT_EQ(config->maxValue, 2);
  EXPECT_EQ(config->current, 1);  // the progress before the last file
}

TEST_F(SubGameDownload, ASecondPushWhileTheJobRunsStartsNothingAndSaysNothing) {
  serve(kAssets, {{"img_a.png", {"res/img/a.png", "A"}}});
  EXPECT_TRUE(sgdownManager.pushConfig(config));
  // A copy, because the first push may already have sent messages. What matters is that the second
  // adds none.
  const auto before = events;
  EXPECT_FALSE(sgdownManager.pushConfig(config));
  EXPECT_EQ(events, before);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(std::count(events.begin(), events.end(), core::CoreMesgType::checkFileOk), 1);
}

// The folder from assetsPath and the rest of the key are joined into a path, and either part can
// lead out. From cache/maze, "../../outside" would land beside the cache folder, and the absolute
// folder names that same place.
TEST_F(SubGameDownload, NamesThatWouldLeaveTheCacheFolderFailTheJobAndWriteNothing) {
  struct Case {
    const char* what;
    json assets;
    std::string key;
  };
  // The last key is given its length of 14, 9 characters, the NUL and 4 more, so that the part
  // behind the NUL is not cut off.
  const Case cases[] = {
      {"folder climbs out", {{"img", "../../outside"}}, "img_x.png"},
      {"name climbs out", {{"img", "res"}}, "img_../../x.png"},
      {"absolute folder", {{"img", cache.str() + "/outside"}}, "img_x.png"},
      {"backslash", {{"img", "res"}}, "img_..\\x.png"},
      {"NUL in the name", {{"img", "res"}}, std::string("img_x.png\0.txt", 14)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same config is pushed in every round, so the job of the round before has to be forgotten
    // first.
    sgdownManager.cleanDownList();
    events.clear();
    {
      std::lock_guard<std::mutex> lock(mu);
      fetched.clear();
    }
    serve(c.assets, {{c.key, {"x.png", "X"}}});
    EXPECT_TRUE(sgdownManager.pushConfig(config));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(events.back(), core::CoreMesgType::checkFileError);
    EXPECT_EQ(requests().size(), 1u);  // the check list only
    EXPECT_FALSE(sgdownManager.checkising("maze"));
  }
  // Nothing but the game's own folder appeared under the temporary folder.
  std::vector<std::string> top;
  // Lists the temporary folder itself, one level above the cache, where both "outside" cases would
  // have shown up.
  for (const auto& e : std::filesystem::directory_iterator(cache.path())) top.push_back(e.path().filename().string());
  EXPECT_EQ(top, std::vector<std::string>{"cache"});
  EXPECT_FALSE(std::filesystem::exists(cache.path() / "outside"));
}

TEST_F(SubGameDownload, AFileWhoseMd5DoesNotMatchIsNotKeptAndTheJobCanStartAgain) {
  serve(kAssets, {{"img_a.png", {"res/img/a.png", "A"}}});
  {
    std::lock_guard<std::mutex> lock(mu);
    // Changed after serve, so the list still holds the md5 of "A" while the server sends another
    // body.
    files["/files/maze/ios/res/img/a.png"] = "tampered";
  }
  EXPECT_TRUE(sgdownManager.pushConfig(config));
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(events.back(), core::CoreMesgType::checkFileError);
  EXPECT_FALSE(engine::fileUtils().isFileExist(inCache("res/img/a.png")));
  // A failed job is forgotten: the next push starts afresh.
  EXPECT_TRUE(sgdownManager.pushConfig(config));
}

// Dots count only as a whole path part: "a..b" is an ordinary name and "." is accepted. A ".." is
// refused even where the path would not leave its start, as in "res/..". Empty text, a leading
// slash, a backslash and a NUL are refused as well.
TEST(SGDownPaths, OnlyRelativePathsThatStayInsideAreSafe) {
  struct Case {
    std::string path;
    bool safe;
  };
  const Case cases[] = {
      {"res/img/a.png", true}, {"a..b/c", true},   {"./a", true},         {"", false},
      {"/etc/passwd", false},  {"../a", false},    {"res/../../a", false}, {"res/..", false},
      {"res\\a", false},       {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(core::SGDown::isSafeRelativePath(c.path), c.safe) << c.path;
}

}  // namespace

namespace {

// A check list whose fields are of the wrong kind, or nested too deeply, ends the check with
// checkFileError (which hides the waiting overlay) instead of an exception that left it "checking"
// for ever.
TEST_F(SubGameDownload, ACheckListOfTheWrongShapeFailsTheJob) {
  // A valid entry, so in the cases that use it the field named in the title is what makes the
  // check fail.
  const json she = {{"img_a.png", {{"c", md5("A")}}}};
  struct Case {
    const char* what;
    std::string list;
  };
  // Opened 5000 times and never closed, so the text is both too deep and incomplete.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "[";
  const Case cases[] = {
      {"serverPath is a number", json{{"serverPath", 7}, {"gameName", "maze"}, {"assetsPath", kAssets}, {"she", she}}.dump()},
      {"serverPath is a list", json{{"serverPath", {1}}, {"gameName", "maze"}, {"assetsPath", kAssets}, {"she", she}}.dump()},
      {"gameName is a table", json{{"serverPath", "x"}, {"gameName", {{"a", 1}}}, {"assetsPath", kAssets}, {"she", she}}.dump()},
      {"gameName is null", json{{"serverPath", "x"}, {"gameName", nullptr}, {"assetsPath", kAssets}, {"she", she}}.dump()},
      {"assetsPath is a list", json{{"assetsPath", {1, 2}}, {"she", she}}.dump()},
      {"an entry's c is a number", json{{"assetsPath", kAssets}, {"she", {{"img_a.png", {{"c", 5}}}}}}.dump()},
      {"nested 5000 deep", "{\"she\":" + deep},
      {"a list, not a table", "[1,2,3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sgdownManager.cleanDownList();
    events.clear();
    {
      std::lock_guard<std::mutex> lock(mu);
      // Written straight to the list's path, because serve can only build lists of the right
      // shape.
      files["/lists/maze/" + core::SGDown::platformFolder() + "/check.json"] = c.list;
    }
    EXPECT_TRUE(sgdownManager.pushConfig(config));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(events.back(), core::CoreMesgType::checkFileError);
    // Besides the error message, the job has to be gone from the manager, or the game would still
    // count as being checked.
    EXPECT_FALSE(sgdownManager.checkising("maze"));
  }
}

}  // namespace
