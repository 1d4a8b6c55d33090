/*
 * Tries the file helper inside temporary folders: where it puts the writable directory, plain
 * reading, writing and walking, MD5 digests, atomic replacement of a file, and the lock on the
 * data folder. For atomic writes a fault hook stops the work at a chosen step, and the test then
 * looks at the target and at the temporaries left beside it. The environment, the fault hook on
 * the shared helper and the log sink all outlast a single test, so whoever changes one puts it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "support/TempDataDir.h"

namespace {

using engine::FileUtils;
using engine::fileUtils;
using testsupport::TempDataDir;

// Sets or clears environment variables for one scope.
class EnvScope {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, because the pointer from getenv may not survive
    // it. An empty optional means the variable was not set, which differs from being set to
    // nothing.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvScope() {
    // Undone in reverse, so a variable set twice ends with its oldest value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
    // The helper may still hold a path worked out from the values just undone, so it has to work
    // it out afresh.
    fileUtils().resetWritablePath();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FileUtils, WritableDirectoryFollowsTheEnvironment) {
  TempDataDir tmp;
  const std::string root = tmp.path();
  struct Case {
    const char* what;
    std::optional<std::string> dataDir;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"override wins", root + "over/ride", root + "xdg", root + "over/ride/"},
      {"xdg data home", std::nullopt, root + "xdg", root + "xdg/zolvi/"},
      {"relative xdg is ignored", std::nullopt, "relative/dir", root + "home/.local/share/zolvi/"},
      {"home fallback", std::nullopt, std::nullopt, root + "home/.local/share/zolvi/"},
  };
  for (const Case& c : cases) {
    EnvScope env;
    // HOME is redirected in every case, so the fallback lands in the temporary folder and not in
    // the real home.
    env.set("HOME", (root + "home").c_str());
    env.set("ZOLVI_DATA_DIR", c.dataDir ? c.dataDir->c_str() : nullptr);
    env.set("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    fileUtils().resetWritablePath();
    EXPECT_EQ(fileUtils().getWritablePath(), c.expected) << c.what;
    // Nothing here made the folder beforehand, so asking for the path must also create it, with
    // its parents.
    EXPECT_TRUE(fileUtils().isDirectoryExist(c.expected)) << c.what;
  }
}

TEST(FileUtils, ReadWriteRemoveWalk) {
  TempDataDir tmp;
  FileUtils& f = fileUtils();
  // The length is given because the second byte is zero; without it the string would end after "a"
  // and binary content would go untested.
  const std::string bytes("a\0b\xff", 4);
  const std::string file = tmp.file("one/two/x.bin");
  EXPECT_FALSE(f.writeFile(file, bytes)) << "no folder yet";
  ASSERT_TRUE(f.createDirectory(tmp.file("one/two")));
  ASSERT_TRUE(f.writeFile(file, bytes));
  EXPECT_TRUE(f.isFileExist(file));
  EXPECT_FALSE(f.isFileExist(tmp.file("one")));
  EXPECT_EQ(f.readFile(file), bytes);
  ASSERT_TRUE(f.writeFileAtomic(tmp.file("one/y.txt"), "y"));
  // A recursive walk gives full paths, each folder before its contents and neighbours in name
  // order: "one/two" and its file come before "one/y.txt".
  EXPECT_EQ(f.listDirectory(tmp.path(), true),
            (std::vector<std::string>{tmp.file("one"), tmp.file("one/two"), file, tmp.file("one/y.txt")}));
  EXPECT_EQ(f.listDirectory(tmp.file("one"), false), (std::vector<std::string>{tmp.file("one/two"), tmp.file("one/y.txt")}));
  ASSERT_TRUE(f.renameFile(file, tmp.file("z.bin")));
  EXPECT_EQ(f.readFile(tmp.file("z.bin")), bytes);
  EXPECT_TRUE(f.removeFile(tmp.file("z.bin")));
  EXPECT_FALSE(f.removeFile(tmp.file("z.bin")));
  // A missing file yields an empty optional, so callers can tell it from a file with no bytes.
  EXPECT_FALSE(f.readFile(tmp.file("z.bin")).has_value());
  EXPECT_TRUE(f.listDirectory(tmp.file("missing"), true).empty());
}

TEST(FileUtils, Md5) {
  TempDataDir tmp;
  EXPECT_EQ(FileUtils::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(FileUtils::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  ASSERT_TRUE(fileUtils().writeFile(tmp.file("abc"), "abc"));
  // The digest of the file must equal that of the same three bytes in memory.
  EXPECT_EQ(fileUtils().md5File(tmp.file("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_FALSE(fileUtils().md5File(tmp.file("none")).has_value());
}

// Whatever goes wrong at whichever step, the target holds either the old bytes or the new ones.
TEST(FileUtils, AtomicWriteNeverLeavesATornTarget) {
  using Step = FileUtils::WriteStep;
  using Action = FileUtils::FaultAction;
  TempDataDir tmp;
  const std::string target = tmp.file("state.dat");
  // The two contents differ in both length and letter, so a cut or mixed file can equal neither.
  const std::string oldBytes(5000, 'o'), newBytes(9000, 'n');
  for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
    for (Action action : {Action::Fail, Action::Crash}) {
      const std::string label = std::to_string(int(step)) + "/" + std::to_string(int(action));
      // Puts the old bytes back, since the previous round ended with the new ones in the target.
      ASSERT_TRUE(fileUtils().writeFileAtomic(target, oldBytes));
      // The hook refers to this round's step and action, so it must be cleared before they change,
      // and before the write below that is meant to succeed.
      fileUtils().setWriteFaultHook([&](Step s, const std::string&) { return s == step ? action : Action::Proceed; });
      EXPECT_FALSE(fileUtils().writeFileAtomic(target, newBytes)) << label;
      fileUtils().setWriteFaultHook(nullptr);
      EXPECT_EQ(fileUtils().readFile(target), oldBytes) << label;
      // A failure cleans up after itself; only a crash may leave the temporary file behind.
      if (action == Action::Fail) {
        EXPECT_TRUE(fileUtils().temporariesOf(target).empty()) << label;
      }
      // The next write after a crash succeeds over whatever the crash left.
      ASSERT_TRUE(fileUtils().writeFileAtomic(target, newBytes)) << label;
      EXPECT_EQ(fileUtils().readFile(target), newBytes) << label;
      // A crash while opening comes before any temporary exists. From the write step on exactly
      // one is left, and the later successful write does not clear it away, so the test removes it
      // for the next round.
      if (action == Action::Crash && step != Step::Open) {
        EXPECT_EQ(fileUtils().temporariesOf(target).size(), 1u) << label;
        for (const std::string& t : fileUtils().temporariesOf(target)) fileUtils().removeFile(t);
      }
      EXPECT_TRUE(fileUtils().temporariesOf(target).empty()) << label;
    }
  }
}

TEST(FileUtils, AtomicWriteIntoAMissingFolderFails) {
  TempDataDir tmp;
  EXPECT_FALSE(fileUtils().writeFileAtomic(tmp.file("no/such/dir/f"), "x"));
}

}  // namespace

namespace {

// Two writers of one file each write through a temporary of their own.
TEST(FileUtils, EveryAtomicWriteHasItsOwnTemporary) {
  TempDataDir tmp;
  const std::string target = tmp.file("data.dat");
  std::vector<std::string> seen;
  // Stopping at the rename leaves each temporary fully written but never moved to the target.
  fileUtils().setWriteFaultHook([&](FileUtils::WriteStep s, const std::string&) {
    return s == FileUtils::WriteStep::Rename ? FileUtils::FaultAction::Crash : FileUtils::FaultAction::Proceed;
  });
  EXPECT_FALSE(fileUtils().writeFileAtomic(target, "first"));
  EXPECT_FALSE(fileUtils().writeFileAtomic(target, "second"));
  fileUtils().setWriteFaultHook(nullptr);
  seen = fileUtils().temporariesOf(target);
  ASSERT_EQ(seen.size(), 2u);
  // Different contents show that the second write did not reuse or overwrite the first one's
  // temporary.
  EXPECT_NE(fileUtils().readFile(seen[0]), fileUtils().readFile(seen[1]));
  EXPECT_FALSE(fileUtils().isFileExist(target));
}

// One game per data folder: a second holder is refused with a line naming the folder; the holder
// clears what a game that died mid-save left, and letting go frees the folder.
TEST(FileUtils, TheDataFolderLockKeepsOneGame) {
  TempDataDir tmp;
  // Two helpers in one process play two games, so the lock must belong to the object that took it,
  // not to the process.
  FileUtils first, second;
  // Only a name with ".tmp." and a further ending counts as a leftover; "notes.tmp" lacks that
  // ending and has to survive.
  ASSERT_TRUE(fileUtils().writeFile(tmp.file("data.dat.tmp.ab12CD"), "half"));
  ASSERT_TRUE(fileUtils().writeFile(tmp.file("notes.tmp"), "kept"));
  ASSERT_TRUE(first.lockWritableFolder());
  EXPECT_TRUE(first.lockWritableFolder()) << "taking it again in the same game is fine";
  EXPECT_FALSE(fileUtils().isFileExist(tmp.file("data.dat.tmp.ab12CD")));
  EXPECT_TRUE(fileUtils().isFileExist(tmp.file("notes.tmp")));

  std::vector<std::string> errors;
  auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    // The line is only a view, so a string is made from it to outlive the call.
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  EXPECT_FALSE(second.lockWritableFolder());
  engine::setLogSink(previous);
  // The refusal must log one error and no more, whose text names both the reason and the folder.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("in use by another running game"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(tmp.path()), std::string::npos) << errors[0];

  // The second helper was refused before, so its success now shows that the release itself freed
  // the folder while the first helper still exists.
  first.releaseWritableFolder();
  EXPECT_TRUE(second.lockWritableFolder());
  second.releaseWritableFolder();
}

}  // namespace
