#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <random>
#include <sstream>

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Log.h"
#include "engine/crypto/Xxtea.h"
#include "engine/io/FileUtils.h"
#include "engine/json/Json.h"
#include "engine/state/PersistedState.h"
#include "support/CapturedLog.h"
#include "support/DeepData.h"
#include "support/TempDataDir.h"

namespace {

using core::userData;
using engine::fileUtils;
using nlohmann::json;

constexpr const char* kKey = "abcdefgh2024";

// The sysData table expected whenever nothing usable is stored. Tests copy it and overwrite single
// keys, so it must follow any change to the defaults in the core.
const json kDefaults = {{"yinxiao", true}, {"yinyue", true},      {"xiaoxi", true},
                        {"tixinIndex", 1}, {"yinxiaoNum", 100}, {"yinyueNum", 50}};

class SaveData : public ::testing::Test {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the directory outlasts
  // every load and save of a test.
  testsupport::TempDataDir dir;
  // The "type" of each clientSaveData message in order of arrival, with "<no type>" for a message
  // that carries no such text.
  std::vector<std::string> types;
  // Only its address matters: it is the target under which the listener is registered.
  int target = 0;

  void SetUp() override {
    config::resetSettings();
    config::settings().xxteaKey = kKey;
    core::resetUserData();
    core::message.removeAllMessage();
    core::message.addMessage(
        &target, core::CoreMesgType::clientSaveData,
        [this](core::MsgTarget, core::MsgPayload& p) {
          const std::string* t = p.get<std::string>("type");
          types.push_back(t ? *t : "<no type>");
        },
        "record");
  }
  void TearDown() override {
    fileUtils().setPlainFaultHook(nullptr);
    core::message.removeAllMessage();
    core::resetUserData();
    config::resetSettings();
  }

  std::string savePath() const { return dir.file(core::kSaveFileName); }
  // What the next start of the program sees.
  void restart() {
    // Emptying the tree first means that whatever is there after the load came from the file or
    // the defaults, not from what the test left in memory.
    core::resetUserData();
    core::initUserData();
  }
};

// Loading alone must not create the file; only the explicit save does. The second load then reads
// the stored defaults back and must give the same tree.
TEST_F(SaveData, FirstStartHasTheDefaultsAndWritesNothing) {
  core::initUserData();
  EXPECT_EQ(userData, json({{"sysData", kDefaults}}));
  EXPECT_FALSE(fileUtils().isFileExist(savePath()));
  EXPECT_TRUE(core::saveUserData());
  EXPECT_TRUE(fileUtils().isFileExist(savePath()));
  restart();
  EXPECT_EQ(userData, json({{"sysData", kDefaults}}));
}

TEST_F(SaveData, StoredFalseAndZeroSurviveARestart) {
  core::initUserData();
  // False and zero are real stored values. A load that took them for missing would bring back the
  // defaults, true and 100.
  userData["sysData"]["yinyue"] = false;
  userData["sysData"]["yinxiaoNum"] = 0;
  ASSERT_TRUE(core::saveUserData());
  restart();
  json expected = kDefaults;
  expected["yinyue"] = false;
  expected["yinxiaoNum"] = 0;
  EXPECT_EQ(userData["sysData"], expected);
}

TEST_F(SaveData, RoundTripInAFreshProcessState) {
  core::initUserData();
  userData["zolviData"] = {{"AddWQuestion_key", {"3+4", "(12-3)*2"}}, {"diamond_key", 1000}, {"note", "错误代码：17"}};
  userData["other"] = {{"nested", {{"deep", {1, 2.5, nullptr, false}}}}};
  // A copy, because restart() replaces the contents of userData before the comparison.
  const json before = userData;
  ASSERT_TRUE(core::saveUserData("SynZolviData"));
  restart();
  EXPECT_EQ(userData, before);
}

// Written once by this build; a change to the envelope, the cipher or the JSON layout that would
// strand players' existing saves fails here.
TEST_F(SaveData, ReadsTheKeptSaveFile) {
  // Binary mode keeps the bytes unchanged on platforms that translate line ends. The file is
  // copied into the temporary directory, so loading never touches the kept one. It holds yinyue as
  // false and a zolviData table, so falling back to the defaults would not pass for a good read.
  std::ifstream in(std::string(ZOLVI_TEST_DATA_DIR) + "/savedata/data.dat", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_TRUE(fileUtils().writeFile(savePath(), bytes.str()));
  core::initUserData();
  json expected = {{"sysData", kDefaults}, {"zolviData", {{"diamond_key", 1200}, {"AddWQuestion_key", {"1+2"}}}}};
  expected["sysData"]["yinyue"] = false;
  EXPECT_EQ(userData, expected);
}

// Every way a save file can be unreadable: the default tree, the bad file kept aside, and the next
// save writing a good file.
TEST_F(SaveData, UnreadableFileGivesDefaultsAndIsKeptAside) {
  // The fixed seed gives the same 512 bytes on every run, so a failure can be repeated.
  std::mt19937 gen(99);
  std::string noise(512, '\0');
  for (char& c : noise) c = static_cast<char>(gen());
  // Wraps cipher text as a proper binary "data" field, so that only what lies inside the
  // encryption is at fault.
  auto envelope = [](const std::string& cipher) {
    return engine::PersistedState::wrap(
        json{{"data", json::binary(std::vector<std::uint8_t>(cipher.begin(), cipher.end()))}});
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The rows fail at different depths: no valid envelope, then text encrypted under a different
  // key, then a right key around text that is not JSON, then valid JSON that is a list. The last
  // has a good envelope whose "data" is text instead of bytes.
  const std::vector<Case> cases = {
      {"random bytes", noise},
      {"empty file", ""},
      {"another key", envelope(engine::Xxtea::encrypt(R"({"sysData":{}})", "zzzzzzzz0000"))},
      {"not JSON inside", envelope(engine::Xxtea::encrypt("not json at all", kKey))},
      {"JSON but not a table", envelope(engine::Xxtea::encrypt("[1,2,3]", kKey))},
      {"data not bytes", engine::PersistedState::wrap(json{{"data", "text"}})},
  };
  for (const Case& c : cases) {
    core::resetUserData();
    ASSERT_TRUE(fileUtils().writeFile(savePath(), c.bytes)) << c.what;
    core::initUserData();
    EXPECT_EQ(userData, json({{"sysData", kDefaults}})) << c.what;
    // The copy must match byte for byte. For the empty file this still proves that the copy
    // exists, since a missing file gives no value, which differs from an empty string.
    EXPECT_EQ(fileUtils().readFile(savePath() + ".bad"), c.bytes) << c.what;
    userData["sysData"]["yinyue"] = false;
    ASSERT_TRUE(core::saveUserData()) << c.what;
    restart();
    EXPECT_EQ(userData["sysData"]["yinyue"], false) << c.what;
    // Looked at again after a save and a good load, neither of which may touch the copy.
    EXPECT_EQ(fileUtils().readFile(savePath() + ".bad"), c.bytes) << c.what;
    // Removed so that the next row finds only its own copy under this name.
    fileUtils().removeFile(savePath() + ".bad");
  }
}

TEST_F(SaveData, InterruptedSaveLeavesTheOldRecordWhole) {
  core::initUserData();
  userData["zolviData"] = {{"diamond_key", 1000}};
  ASSERT_TRUE(core::saveUserData());
  const json saved = userData;
  userData["zolviData"]["diamond_key"] = 5;
  // The hook is asked at each step of a write and stops it at the rename, before the new record
  // replaces the old. The load must therefore give diamond_key 1000, not the 5 that was being
  // saved.
  fileUtils().setWriteFaultHook([](engine::FileUtils::WriteStep s, const std::string&) {
    return s == engine::FileUtils::WriteStep::Rename ? engine::FileUtils::FaultAction::Crash
                                                     : engine::FileUtils::FaultAction::Proceed;
  });
  EXPECT_FALSE(core::saveUserData());
  fileUtils().setWriteFaultHook(nullptr);
  restart();
  EXPECT_EQ(userData, saved);
}

TEST_F(SaveData, FailedSaveKeepsTheTreeAndTheNextSaveTriesAgain) {
  core::initUserData();
  userData["x"] = 1;
  // Here the write itself fails, and as there was no earlier save, no file may appear. The tree in
  // memory keeps x, so the second save can store it without the test setting it again.
  fileUtils().setWriteFaultHook([](engine::FileUtils::WriteStep s, const std::string&) {
    return s == engine::FileUtils::WriteStep::Write ? engine::FileUtils::FaultAction::Fail
                                                    : engine::FileUtils::FaultAction::Proceed;
  });
  EXPECT_FALSE(core::saveUserData());
  fileUtils().setWriteFaultHook(nullptr);
  EXPECT_EQ(userData["x"], 1);
  EXPECT_FALSE(fileUtils().isFileExist(savePath()));
  EXPECT_TRUE(core::saveUserData());
  restart();
  EXPECT_EQ(userData["x"], 1);
}

TEST_F(SaveData, ClientSaveDataIsSentExactlyWhenATypeIsGiven) {
  core::initUserData();
  core::saveUserData();
  EXPECT_TRUE(types.empty());
  core::saveUserData("SynZolviData");
  EXPECT_EQ(types, std::vector<std::string>{"SynZolviData"});
  // This reply has nothing but its function_id, and handling it sends no typed message: the count
  // stays at the one from the save above.
  core::protocol2data(userData["sysData"], json{{"function_id", 1}});
  EXPECT_EQ(types.size(), 1u);
}

TEST_F(SaveData, WrongTypedSettingsFallBackToDefaults) {
  core::initUserData();
  // Each key is judged by itself. Text for a switch and true for a number give way to the
  // defaults, while false and 20.5 are kept, so a fraction is accepted where the default is the
  // whole number 50. The two absent keys are filled in.
  userData["sysData"] = {{"yinyue", "off"}, {"yinxiaoNum", true}, {"yinxiao", false}, {"yinyueNum", 20.5}};
  ASSERT_TRUE(core::saveUserData());
  restart();
  json expected = kDefaults;
  expected["yinxiao"] = false;
  expected["yinyueNum"] = 20.5;
  EXPECT_EQ(userData["sysData"], expected);

  // When sysData is not a table at all, the whole of it is replaced by the defaults.
  userData["sysData"] = 7;
  ASSERT_TRUE(core::saveUserData());
  restart();
  EXPECT_EQ(userData["sysData"], kDefaults);
}

TEST_F(SaveData, ServerRepliesAreCopiedAndSaved) {
  core::initUserData();
  const json reply = {{"function_id", 30001}, {"result", 0}, {"userid", 7}, {"loginname", "小明"}};
  userData["coreUserData"] = json::object();
  core::protocol2data(userData["coreUserData"], reply);
  // Files the reply under the text of its id, "30001". As with the call above, function_id and
  // result are left out of the copy. No saveUserData() follows, so finding both copies after the
  // restart shows that these calls store the tree themselves.
  core::protocol2dataByPID(userData, reply, 30001);
  std::vector<std::string> errors;
  auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  core::protocol2dataByPID(userData, reply, nullptr);
  engine::setLogSink(previous);
  EXPECT_EQ(errors, std::vector<std::string>{"协议ID,不能为空"});
  restart();
  const json copied = {{"userid", 7}, {"loginname", "小明"}};
  EXPECT_EQ(userData["coreUserData"], copied);
  EXPECT_EQ(userData["30001"], copied);
}

TEST_F(SaveData, TheKeyNeverReachesTheLog) {
  std::string all;
  auto previous = engine::setLogSink([&](engine::LogLevel, std::string_view line) { all += line; });
  // An unreadable file makes the load report something, and the check that the log is not empty
  // keeps the search for the key from passing on no text.
  ASSERT_TRUE(fileUtils().writeFile(savePath(), "garbage"));
  core::initUserData();
  core::saveUserData("SynZolviData");
  restart();
  engine::setLogSink(previous);
  EXPECT_FALSE(all.empty());
  EXPECT_EQ(all.find(kKey), std::string::npos);
}

}  // namespace

namespace {

// Turns each pair of hex digits into one byte, so "a164" gives the two bytes 0xa1 and 0x64. A
// single digit left at the end is dropped, and a pair such as "zz" makes std::stoi throw.
std::string fromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// An envelope around any body, with the right digest, so the body itself is what is read.
std::string envelope(const std::string& body) { return "ZPS1" + fromHex(engine::FileUtils::md5(body)) + body; }

using testsupport::deepList;
using testsupport::nested;

// Encrypts the text with the test's key and wraps it as a save, so envelope and cipher both open
// and only the text inside is judged.
std::string encryptedTree(const std::string& text) {
  std::string cipher = engine::Xxtea::encrypt(text, kKey);
  return engine::PersistedState::wrap(json{{"data", json::binary(std::vector<std::uint8_t>(cipher.begin(), cipher.end()))}});
}

}  // namespace

// Files that are damaged, or made to hurt, as a bad disk or an attacker would leave them (the
// first row stopped every later start of the game). Each is an unreadable file: kept aside as
// ".bad", the defaults are loaded, and the next save writes a good file that loads again.
TEST_F(SaveData, AFileThatDoesNotDecodeIsSetAsideAndTheNextSaveIsGood) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Rows built with envelope() pass the digest check and fail in the body; those built with
  // encryptedTree() get as far as the JSON text. The "one level deeper" row has 64 lists inside
  // the outer table, which makes 65 levels against a limit of 64.
  const std::vector<Case> cases = {
      {"a body declaring an array far larger than the file",
       fromHex("5a505331f4b8e0adedcc8550416a613d9d6f1aef9bfffffffffffffffe")},
      {"a body declaring a text far larger than the file", envelope(fromHex("a164646174617bfffffffffffffff0"))},
      {"a body nested 5000 lists deep", envelope(std::string(5000, '\x81') + '\xf6')},
      {"a body nested 5000 tables deep", envelope([] {
         std::string s;
         // The literal is split because a hex escape takes in every hex digit that follows, so the
         // key's letter "a" would become part of it.
         for (int i = 0; i < 5000; ++i) s += "\xa1\x61" "a";
         return s + '\xf6';
       }())},
      {"a tree nested 5000 lists deep", encryptedTree(nested(5000, "[", "]"))},
      {"a tree nested 5000 tables deep", encryptedTree(nested(5000, "{\"a\":", "}", "1"))},
      {"a tree one level deeper than allowed", encryptedTree("{\"zolviData\":" + nested(64, "[", "]") + "}")},
      {"a body that is a list, not a record", envelope("\x80")},
      {"a record whose data is a number", envelope("\xa1\x64" "data" "\x01")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty directory for each row, so any ".bad" file found below was made by this row.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    ASSERT_TRUE(fileUtils().writeFile(savePath(), c.bytes));
    std::vector<std::string> errors;
    auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    restart();
    engine::setLogSink(previous);
    EXPECT_EQ(userData, json({{"sysData", kDefaults}}));
    EXPECT_TRUE(fileUtils().isFileExist(savePath() + ".bad"));
    // The bad file is moved, not copied: nothing stays under the save's own name until the next
    // save.
    EXPECT_FALSE(fileUtils().isFileExist(savePath()));
    EXPECT_FALSE(errors.empty());
    userData["sysData"]["yinyue"] = false;
    ASSERT_TRUE(core::saveUserData());
    restart();
    EXPECT_EQ(userData["sysData"]["yinyue"], false);
    // No second copy means that the file just saved was read, not set aside in its turn.
    EXPECT_FALSE(fileUtils().isFileExist(savePath() + ".bad.1"));
  }
}

// Nesting up to the limit is a good file; a tree nested deeper in memory is never written, since
// it could not be read back: the file on the disk stays as it was.
TEST_F(SaveData, NestingIsBoundedOnLoadAndOnSave) {
  // The outer table and 63 lists make exactly 64 levels, the deepest tree that is accepted.
  ASSERT_TRUE(fileUtils().writeFile(savePath(), encryptedTree("{\"zolviData\":" + nested(63, "[", "]") + "}")));
  restart();
  EXPECT_EQ(engine::Json::depth(userData), 64);
  EXPECT_FALSE(fileUtils().isFileExist(savePath() + ".bad"));
  ASSERT_TRUE(core::saveUserData());
  const auto before = fileUtils().readFile(savePath());

  std::vector<std::string> errors;
  auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  userData["zolviData"] = deepList(100);
  EXPECT_FALSE(core::saveUserData());
  engine::setLogSink(previous);
  EXPECT_EQ(fileUtils().readFile(savePath()), before);
  // Fatal if empty, because the next line reads errors[0].
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("nested deeper than 64"), std::string::npos) << errors[0];
}

namespace {

namespace fs = std::filesystem;

// Runs `what` on a thread of its own and waits at most a few seconds: a start blocked for ever
// on a named pipe fails the test instead of hanging it. A pipe that still blocks is then opened
// for writing, which lets the blocked open go on.
bool finishesSoon(const std::function<void()>& what, const std::string& pipeToRelease) {
  auto done = std::async(std::launch::async, what);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  int fd = ::open(pipeToRelease.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  done.wait();
  return false;
}

}  // namespace

// Something that is not a file where "data.dat" belongs (first seen as a directory: every save
// failed, saying the previous file was kept though there was none). It is set aside like any
// unreadable save, the next save lands and a restart reads it back.
TEST_F(SaveData, ANonFileWhereTheSaveBelongsIsSetAsideAndTheNextSaveLands) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    bool directory;
  };
  const std::vector<Case> cases = {
      {"an empty directory", [](const std::string& p) { fs::create_directory(p); }, true},
      {"a directory with files in it",
       [](const std::string& p) {
         fs::create_directory(p);
         std::ofstream(p + "/inside") << "x";
       },
       true},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    c.make(savePath());
    testsupport::CapturedLog log;
    ASSERT_TRUE(finishesSoon([this] { restart(); }, savePath()));
    EXPECT_EQ(userData, json({{"sysData", kDefaults}}));
    EXPECT_TRUE(log.has("not a save file")) << log.all();
    const std::string aside = savePath() + ".bad";
    EXPECT_EQ(fs::is_directory(aside), c.directory);
    EXPECT_EQ(fs::is_fifo(aside), !c.directory);
    if (c.directory) {
      EXPECT_EQ(fs::exists(aside + "/inside"), std::string(c.what).find("files") != std::string::npos);
    }

    userData["sysData"]["yinyue"] = false;
    EXPECT_TRUE(core::saveUserData());
    EXPECT_FALSE(log.has("the previous file is kept")) << log.all();
    EXPECT_TRUE(fs::is_regular_file(savePath()));
    restart();
    EXPECT_EQ(userData["sysData"]["yinyue"], false);
  }
}

// When the entry in the way cannot be moved (played by a rename that fails, as on a mount point
// or a read-only folder), the log says so and the record lives in a file beside it: saves land,
// a restart reads them, and once the way is clear the record goes back to its own place.
TEST_F(SaveData, ANonFileThatCannotBeMovedKeepsTheRecordBesideIt) {
  fs::create_directory(savePath());
  fileUtils().setPlainFaultHook([this](engine::FileUtils::PlainOp op, const std::string& path) {
    return op == engine::FileUtils::PlainOp::Rename && path == savePath() ? EBUSY : 0;
  });
  testsupport::CapturedLog log;
  restart();
  EXPECT_EQ(userData, json({{"sysData", kDefaults}}));
  EXPECT_TRUE(log.has("cannot be moved aside")) << log.all();
  EXPECT_TRUE(log.has(savePath() + ".alt")) << log.all();
  userData["zolviData"] = {{"diamond_key", 1234}};
  EXPECT_TRUE(core::saveUserData());
  EXPECT_TRUE(core::saveUserData());
  EXPECT_EQ(log.count("cannot be moved aside"), 1) << "said once, not on every save";
  EXPECT_FALSE(log.has("the previous file is kept")) << log.all();
  EXPECT_TRUE(fs::is_directory(savePath()));
  EXPECT_TRUE(fs::is_regular_file(savePath() + ".alt"));
  restart();
  EXPECT_EQ(userData["zolviData"]["diamond_key"], 1234);

  fileUtils().setPlainFaultHook(nullptr);
  fs::remove(savePath());
  restart();
  EXPECT_EQ(userData["zolviData"]["diamond_key"], 1234);
  userData["zolviData"]["diamond_key"] = 99;
  EXPECT_TRUE(core::saveUserData());
  EXPECT_TRUE(fs::is_regular_file(savePath()));
  EXPECT_FALSE(fs::exists(savePath() + ".alt"));
  restart();
  EXPECT_EQ(userData["zolviData"]["diamond_key"], 99);
}

// A save file that cannot be read and cannot be moved is never overwritten, and the progress made
// meanwhile is not lost either: it is kept beside it.
TEST_F(SaveData, AnUnreadableFileThatCannotBeMovedIsKeptAndSavesLandBesideIt) {
  ASSERT_TRUE(fileUtils().writeFile(savePath(), "the player's record"));
  fileUtils().setPlainFaultHook([this](engine::FileUtils::PlainOp, const std::string& path) {
    return path == savePath() ? EACCES : 0;
  });
  restart();
  EXPECT_EQ(userData, json({{"sysData", kDefaults}}));
  userData["x"] = 1;
  EXPECT_TRUE(core::saveUserData());
  fileUtils().setPlainFaultHook(nullptr);
  EXPECT_EQ(fileUtils().readFile(savePath()), "the player's record");
  fileUtils().setPlainFaultHook([this](engine::FileUtils::PlainOp, const std::string& path) {
    return path == savePath() ? EACCES : 0;
  });
  restart();
  EXPECT_EQ(userData["x"], 1);
  fileUtils().setPlainFaultHook(nullptr);
}
