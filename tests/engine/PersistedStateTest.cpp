/*
 * Saves and loads one small record against real files in a temporary directory and checks what
 * survives a restart, a crash, a failed write and damage. A save hands the tree to the listener
 * and stores what it returns; a load passes the stored values back through the listener and gives
 * its result to the caller. A restart is played by building a second service on the same file with
 * its own Recorder, so nothing remembered in the first can hide a loss.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/io/FileUtils.h"
#include "engine/state/PersistedState.h"
#include "support/TempDataDir.h"

namespace {

using engine::FileUtils;
using engine::fileUtils;
using engine::PersistedEvent;
using engine::PersistedState;
using nlohmann::json;
using testsupport::TempDataDir;

// A listener that stores the tree's text as a byte string (as an encrypting one would) and
// remembers what it was told.
struct Recorder {
  std::vector<std::string> errors;
  int calls = 0;
  bool refuseLoad = false;
  // The returned function holds a pointer to this Recorder, which therefore has to outlive the
  // service using it and stay where it is.
  engine::PersistedListener listener() {
    return [this](const PersistedEvent& e) -> std::optional<json> {
      ++calls;
      // Tested before the name, because a failure carries the name of the operation that failed: a
      // failed save arrives as "save" with a code and would otherwise be answered with data.
      if (e.errorCode) {
        errors.push_back(e.name + ":" + *e.errorCode);
        return std::nullopt;
      }
      if (e.name == "save") {
        std::string text = e.values.dump();
        return json{{"data", json::binary(std::vector<std::uint8_t>(text.begin(), text.end()))}};
      }
      // An empty result says the record is unusable, which load reports as badRecord. The check
      // for "data" also keeps operator[] on a const object from being asked for a missing key.
      if (refuseLoad || !e.values.contains("data")) return std::nullopt;
      const auto& b = e.values["data"].get_binary();
      return json::parse(std::string(b.begin(), b.end()));
    };
  }
};

class PersistedStateTest : public ::testing::Test {
 protected:
  // Order matters: rec is built before state, which takes its listener, and destroyed after it.
  TempDataDir dir;
  Recorder rec;
  PersistedState state{"state.dat", rec.listener()};
  const json oldTree = {{"count", 1}, {"names", {"a", "b"}}};
  const json newTree = {{"count", 2}, {"names", {"c"}}};

  std::string path() const { return dir.file("state.dat"); }
  // A fresh service, as the next start of the program would make it.
  std::optional<json> loadFresh(Recorder& r) { return PersistedState("state.dat", r.listener()).load(); }
};

TEST_F(PersistedStateTest, SaveThenLoadInAFreshService) {
  EXPECT_EQ(state.getFilePath(), path());
  EXPECT_FALSE(state.isExist());
  EXPECT_FALSE(state.load().has_value());
  EXPECT_EQ(rec.calls, 0) << "a missing file is a first start, not an error";
  ASSERT_TRUE(state.save(oldTree));
  EXPECT_TRUE(state.isExist());
  Recorder other;
  EXPECT_EQ(loadFresh(other), oldTree);
  EXPECT_TRUE(other.errors.empty());
}

TEST_F(PersistedStateTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
  ASSERT_TRUE(state.save(oldTree));
  // The hook stays installed in the shared fileUtils() until it is set back to nullptr; left in
  // place, it would stop the second save below as well.
  fileUtils().setWriteFaultHook([](FileUtils::WriteStep s, const std::string&) {
    return s == FileUtils::WriteStep::Rename ? FileUtils::FaultAction::Crash : FileUtils::FaultAction::Proceed;
  });
  EXPECT_FALSE(state.save(newTree));
  fileUtils().setWriteFaultHook(nullptr);
  // The next start finds the old record whole, with the crashed write's leftovers beside it.
  Recorder other;
  EXPECT_EQ(loadFresh(other), oldTree);
  EXPECT_TRUE(other.errors.empty());
  // Leftovers of an interrupted save don't count as damage, so nothing is put aside.
  EXPECT_FALSE(fileUtils().isFileExist(path() + ".bad"));
  ASSERT_TRUE(state.save(newTree));
  EXPECT_EQ(loadFresh(other), newTree);
}

TEST_F(PersistedStateTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(state.save(oldTree));
  fileUtils().setWriteFaultHook([](FileUtils::WriteStep s, const std::string&) {
    return s == FileUtils::WriteStep::Write ? FileUtils::FaultAction::Fail : FileUtils::FaultAction::Proceed;
  });
  EXPECT_FALSE(state.save(newTree));
  fileUtils().setWriteFaultHook(nullptr);
  EXPECT_EQ(rec.errors, (std::vector<std::string>{"save:writeFailed"}));
  Recorder other;
  EXPECT_EQ(loadFresh(other), oldTree);
}

// Damage of every kind: the load gives nothing, the listener hears why, and the damaged bytes are
// kept aside rather than overwritten by the next save.
TEST_F(PersistedStateTest, DamagedFileIsKeptAside) {
  ASSERT_TRUE(state.save(oldTree));
  const std::string good = *fileUtils().readFile(path());
  std::string flipped = good;
  // Flips the lowest bit of the last byte but one. The length stays the same, so size alone can't
  // give the damage away.
  flipped[good.size() - 2] = static_cast<char>(flipped[good.size() - 2] ^ 1);
  // A fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::string noise(300, '\0');
  for (char& c : noise) c = static_cast<char>(gen());
  struct Case {
    const char* what;
    std::string bytes;
    bool refuse;
    std::string error;
  };
  // The first four rows spoil the envelope. The last two have a sound one and fail at the
  // listener: one record lacks "data", the other is good but refuseLoad is set.
  const std::vector<Case> cases = {
      {"random bytes", noise, false, "load:badEnvelope"},
      {"empty", "", false, "load:badEnvelope"},
      {"cut short", good.substr(0, good.size() / 2), false, "load:badEnvelope"},
      {"one bit flipped", flipped, false, "load:badEnvelope"},
      {"checksum right but not our record", PersistedState::wrap(json{{"other", 1}}), false, "load:badRecord"},
      {"listener cannot read it", good, true, "load:badRecord"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fileUtils().writeFile(path(), c.bytes));
    Recorder r;
    r.refuseLoad = c.refuse;
    PersistedState s("state.dat", r.listener());
    EXPECT_FALSE(s.load().has_value()) << c.what;
    EXPECT_EQ(r.errors, std::vector<std::string>{c.error}) << c.what;
    EXPECT_FALSE(s.isExist()) << c.what;
    // Compares an optional with the bytes, so the "empty" row too needs a .bad file that exists
    // with no content; a missing one would not match "".
    EXPECT_EQ(fileUtils().readFile(path() + ".bad"), c.bytes) << c.what;
    ASSERT_TRUE(s.save(newTree)) << c.what;
    Recorder again;
    EXPECT_EQ(loadFresh(again), newTree) << c.what;
    EXPECT_EQ(fileUtils().readFile(path() + ".bad"), c.bytes) << c.what;
    // Without this the next row's bytes would go to .bad.1, and its check of .bad would read this
    // row's.
    fileUtils().removeFile(path() + ".bad");
  }
}

TEST_F(PersistedStateTest, ASecondBadFileDoesNotReplaceTheFirst) {
  ASSERT_TRUE(fileUtils().writeFile(path(), "first"));
  EXPECT_FALSE(state.load().has_value());
  ASSERT_TRUE(fileUtils().writeFile(path(), "second"));
  EXPECT_FALSE(state.load().has_value());
  EXPECT_EQ(fileUtils().readFile(path() + ".bad"), "first");
  EXPECT_EQ(fileUtils().readFile(path() + ".bad.1"), "second");
}

// Only a plain file name is accepted: even "sub/file.dat", which stays below the directory, is
// refused. After a refused init the service must not save either.
TEST_F(PersistedStateTest, NamesOutsideTheWritableDirectoryAreRefused) {
  for (const char* name : {"", ".", "..", "../escape.dat", "sub/file.dat"}) {
    PersistedState s;
    EXPECT_FALSE(s.init(name, rec.listener())) << name;
    EXPECT_FALSE(s.save(oldTree)) << name;
  }
}

}  // namespace
