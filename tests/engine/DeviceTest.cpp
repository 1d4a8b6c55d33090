/*
 * Checks three device services: the identifier kept in a file per directory, the native alert with
 * its delayed answer, and the opening of web links. The identifier tests call forgetDeviceIds to
 * play a new start of the program, so the next deviceId call has to go back to the file. The alert
 * tests call showAlert, then run the shared timers once, because the answer arrives through them.
 * The link tests put a callback in place of the opener, while the launch test runs a real shell
 * script. Hooks, presenters, environment variables and the working directory belong to the whole
 * process, so each is put back after use.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Timers.h"
#include "engine/device/DeviceId.h"
#include "engine/device/NativeAlert.h"
#include "engine/device/OpenUrl.h"
#include "engine/device/Platform.h"
#include "engine/io/FileUtils.h"
#include "support/CapturedLog.h"
#include "support/TempDir.h"

namespace {

using testsupport::CapturedLog;
using testsupport::TempDir;

std::string readFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  // A null value means the variable is to be absent during the test, which differs from being set
  // to an empty text.
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied into a string before the change below, since setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

class DeviceIdTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::forgetDeviceIds(); }
  void TearDown() override {
    // The hook lives in the shared file utilities, so it is cleared here as well, in case a test
    // ends before its own mend step.
    engine::fileUtils().setPlainFaultHook(nullptr);
    engine::forgetDeviceIds();
  }
  TempDir dir;
};

TEST_F(DeviceIdTest, MadeOnceAndKeptAcrossStarts) {
  // None of these directories exists yet, so the first call has to make the whole chain before it
  // can write the file.
  std::string sub = dir.file("not/yet/there");
  std::string id = engine::deviceId(sub);
  ASSERT_TRUE(engine::isUuidText(id)) << id;
  // The groups have 8, 4, 4, 4 and 12 digits with hyphens between, so the third group starts at
  // 8+1+4+1 = 14 and the fourth at 14+4+1 = 19.
  EXPECT_EQ(id[14], '4') << "version 4";
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << "RFC 4122 variant";
  EXPECT_EQ(readFirstLine(sub + "/device_id"), id);
  EXPECT_EQ(engine::deviceId(sub), id);

  engine::forgetDeviceIds();  // a new start of the program
  EXPECT_EQ(engine::deviceId(sub), id);

  TempDir other;
  // Nothing is forgotten before this call, so it also shows that remembered identifiers are held
  // per directory and not as one value for the process.
  EXPECT_NE(engine::deviceId(other.str()), id) << "another device, another identifier";
}

// A file that holds no identifier is replaced, and what it held is kept aside, not lost.
TEST_F(DeviceIdTest, DamagedFileIsReplacedAndKeptAside) {
  // The third text has the length and hyphens of an identifier and fails on its last character, g,
  // which is no hexadecimal digit.
  for (const char* content : {"", "garbage", "12345678-1234-1234-1234-12345678901g", "\x01\x02\x03"}) {
    SCOPED_TRACE(content);
    engine::forgetDeviceIds();
    // Clears what the previous round set aside, so the check on the .bad file can only be met by
    // this round's content.
    std::filesystem::remove(dir.file("device_id.bad"));
    // The unnamed stream closes at the end of this statement, so the content is in the file before
    // deviceId reads it.
    std::ofstream(dir.file("device_id"), std::ios::trunc) << content;
    CapturedLog log;
    std::string id = engine::deviceId(dir.str());
    EXPECT_TRUE(engine::isUuidText(id));
    EXPECT_EQ(readFirstLine(dir.file("device_id")), id);
    EXPECT_EQ(readFirstLine(dir.file("device_id.bad")), content);
    EXPECT_TRUE(log.has("holds no device identifier")) << log.all();
  }
}

// Runs the start's read of the identifier on a thread of its own, at most a few seconds: an open
// blocked on a named pipe fails the test instead of hanging it (the pipe is then opened for
// writing, which lets the blocked open go on).
std::string deviceIdSoon(const std::string& dir, bool& finished) {
  auto done = std::async(std::launch::async, [&] { return engine::deviceId(dir); });
  finished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!finished) {
    // Opening a pipe for writing without blocking fails at once when no reader is there. With the
    // reader waiting in its open it succeeds, and the close then gives that reader an end of file.
    int fd = ::open((dir + "/device_id").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  // Waits for the thread, which uses dir by reference. It has to come after the pipe was released
  // above, or this call would block as well.
  return done.get();
}

// Only a regular file is read (a named pipe hung the start for ever in its open): anything else is
// moved aside with a log line, a new identifier is kept, and the start goes on.
TEST_F(DeviceIdTest, ANonFileIsMovedAsideAndTheStartGoesOn) {
  struct Case {
    // Also the wording expected in the log, as in "is a named pipe", so a changed name here has to
    // match the engine's message.
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::forgetDeviceIds();
    // Empties the directory between cases, including the .bad entry of the last one, which may
    // itself be a directory and so needs remove_all.
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) std::filesystem::remove_all(e.path());
    c.make(dir.file("device_id"));
    CapturedLog log;
    bool finished = false;
    const std::string id = deviceIdSoon(dir.str(), finished);
    ASSERT_TRUE(finished) << "the start waited on " << c.what;
    EXPECT_TRUE(engine::isUuidText(id));
    EXPECT_EQ(readFirstLine(dir.file("device_id")), id);
    EXPECT_TRUE(std::filesystem::exists(dir.file("device_id.bad")));
    // What was set aside is the pipe or directory itself, moved, and not a regular file made in
    // its place.
    EXPECT_FALSE(std::filesystem::is_regular_file(dir.file("device_id.bad")));
    EXPECT_TRUE(log.has(std::string("is ") + c.what)) << log.all();
    engine::forgetDeviceIds();
    EXPECT_EQ(engine::deviceId(dir.str()), id) << "kept for the next start";
  }
}

// The server knows the player by the identifier: one that cannot be read (a read error of the
// disk, or no permission) is left as it is, this run uses one of its own, and the log says so.
// Once the file reads again, the player's identifier is back.
TEST_F(DeviceIdTest, AnUnreadableFileIsKeptAndTheRunUsesAnIdentifierOfItsOwn) {
  // Well formed, with 4 at index 14 and 8 at index 19, so only the failing read can keep it from
  // being used.
  const std::string kept = "0f0e0d0c-0b0a-4908-8706-050403020100";
  std::ofstream(dir.file("device_id")) << kept << "\n";
  const std::string path = dir.file("device_id");
  struct Case {
    const char* what;
    std::function<void()> spoil, mend;
  };
  const std::vector<Case> cases = {
      {"a read error",
       [&] {
         // Reading this file at its start fails with an I/O error, also for root.
         std::filesystem::rename(path, path + ".real");
         // The link leads to something that counts as a regular file, so a check of the file type
         // lets it through and the failure comes from the read itself.
         std::filesystem::create_symlink("/proc/self/mem", path);
       },
       [&] {
         std::filesystem::remove(path);
         std::filesystem::rename(path + ".real", path);
       }},
      {"no permission",
       [&] {
         // The hook returns an error number, or 0 to let the operation go on. It fails reads of
         // this one path only, and works for root too, whom permission bits would not stop.
         engine::fileUtils().setPlainFaultHook([path](engine::FileUtils::PlainOp op, const std::string& p) {
           return op == engine::FileUtils::PlainOp::Read && p == path ? EACCES : 0;
         });
       },
       [] { engine::fileUtils().setPlainFaultHook(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::forgetDeviceIds();
    c.spoil();
    CapturedLog log;
    const std::string id = engine::deviceId(dir.str());
    // Asked before mend, which removes the link.
    const bool symlinkKept = std::filesystem::is_symlink(path);
    c.mend();
    EXPECT_TRUE(engine::isUuidText(id));
    EXPECT_NE(id, kept);
    // The file is readable again by now, yet the identifier handed out first has to stay until the
    // run ends.
    EXPECT_EQ(engine::deviceId(dir.str()), id) << "one identifier for the whole run";
    EXPECT_TRUE(log.has("cannot be read; it is kept")) << log.all();
    if (std::string(c.what) == "a read error") {
      EXPECT_TRUE(symlinkKept);
    }
    // The run's own identifier was not written over the player's, and the file was not set aside
    // as a damaged one would be.
    EXPECT_EQ(readFirstLine(path), kept);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    engine::forgetDeviceIds();
    EXPECT_EQ(engine::deviceId(dir.str()), kept);
  }
}

TEST_F(DeviceIdTest, UnwritableDirectoryStillGivesOneIdentifierForTheRun) {
  // A regular file where the directory should be: nothing can be written beneath it.
  std::ofstream(dir.file("blocker")) << "x";
  std::string where = dir.file("blocker/sub");
  CapturedLog log;
  std::string id = engine::deviceId(where);
  EXPECT_TRUE(engine::isUuidText(id));
  // With no file to read back, the second call can only agree if the identifier is remembered in
  // memory.
  EXPECT_EQ(engine::deviceId(where), id);
  EXPECT_TRUE(log.has("cannot keep the device identifier")) << log.all();
  EXPECT_FALSE(std::filesystem::exists(dir.file("blocker/sub/device_id.tmp")));
}

TEST(Uuid, FreshEachTime) {
  std::set<std::string> seen;
  // A set drops repeats, so 200 entries mean that no two calls gave the same text.
  for (int i = 0; i < 200; ++i) seen.insert(engine::makeUuidV4());
  EXPECT_EQ(seen.size(), 200u);
}

class Alert : public ::testing::Test {
 protected:
  void SetUp() override { engine::timers().clear(); }
  void TearDown() override {
    engine::setAlertPresenter(nullptr);
    // An answer still waiting in the timers would call into this fixture after it is gone, because
    // record captures this.
    engine::timers().clear();
  }
  // A list and not a single number, so that a missing answer and a repeated one both show.
  std::vector<int> answers;
  engine::AlertAnswer record() {
    return [this](int i) { answers.push_back(i); };
  }
};

TEST_F(Alert, HeadlessIsLoggedAndAnswersTheFirstButtonOnTheNextStep) {
  EnvVar headless("ZOLVI_HEADLESS", "1");
  CapturedLog log;
  engine::showAlert("温馨提示", "您是否确定退出应用？", {"YES", "NO"}, record());
  EXPECT_TRUE(answers.empty()) << "never answered from inside showAlert";
  // A step of zero seconds is enough: the answer waits for the next update, not for time to pass.
  engine::timers().update(0.0);
  EXPECT_EQ(answers, std::vector<int>{0});
  EXPECT_TRUE(log.has("温馨提示")) << log.all();
  EXPECT_TRUE(log.has("YES")) << log.all();
}

TEST_F(Alert, NoWindowCountsAsHeadless) {
  EnvVar notHeadless("ZOLVI_HEADLESS", nullptr);
  CapturedLog log;
  engine::showAlert("提示", "text", {"OK", "Cancel"}, record());
  engine::timers().update(0.0);
  EXPECT_EQ(answers, std::vector<int>{0});
  EXPECT_TRUE(log.has("no window")) << log.all();
}

TEST_F(Alert, PresenterChoosesAndBadAnswersBecomeTheLastButton) {
  struct Case {
    std::vector<std::string> buttons;
    int presenterAnswer;
    int delivered;
    std::size_t buttonsShown;
  };
  // With two buttons, 7 and -1 both lie outside 0 to 1 and are delivered as 1, the last index. An
  // empty list is shown with one button supplied by the engine, so 0 is valid there.
  for (const Case& c : {Case{{"YES", "NO"}, 1, 1, 2}, Case{{"YES", "NO"}, 0, 0, 2}, Case{{"YES", "NO"}, 7, 1, 2},
                        Case{{"YES", "NO"}, -1, 1, 2}, Case{{}, 0, 0, 1}}) {
    answers.clear();
    std::vector<engine::AlertRequest> shown;
    engine::setAlertPresenter([&](const engine::AlertRequest& r) {
      shown.push_back(r);
      return c.presenterAnswer;
    });
    engine::showAlert("t", "x", c.buttons, record());
    engine::timers().update(0.0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons.size(), c.buttonsShown);
    EXPECT_EQ(answers, std::vector<int>{c.delivered}) << "presenter said " << c.presenterAnswer;
  }
  // No answer callback: shown all the same, nothing to deliver.
  int shownWithoutCallback = 0;
  engine::setAlertPresenter([&](const engine::AlertRequest&) { return ++shownWithoutCallback, 0; });
  engine::showAlert("t", "x", {"OK"}, nullptr);
  // Checked before the timers run: the presenter is called from inside showAlert, and only the
  // answer is put off.
  EXPECT_EQ(shownWithoutCallback, 1);
  engine::timers().update(0.0);
}

TEST(OpenUrlCheck, OnlyWebLinksAreOpened) {
  std::vector<std::string> handed;
  engine::setUrlOpener([&](const std::string& u) {
    handed.push_back(u);
    return true;
  });
  // Covers other schemes, a missing host, a missing colon, text before the scheme, and spaces or
  // line breaks inside the link.
  const std::vector<std::string> refused = {
      "", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "http://", "https:///path",
      "http//example.org", "-http://example.org", "http://a b.example", "http://a.example/\nx",
      "mailto:a@b.example", "xdg-open http://x", "httpx://a.example",
  };
  for (const auto& u : refused) EXPECT_FALSE(engine::openURL(u)) << u;
  EXPECT_TRUE(handed.empty());

  const std::vector<std::string> opened = {
      "http://api.example:8080/orvelane/Jump?gameid=1&platform_key=0&os_type=linux",
      "HTTPS://Example.org/a;b$(c)`d`",
  };
  for (const auto& u : opened) EXPECT_TRUE(engine::openURL(u)) << u;
  EXPECT_EQ(handed, opened) << "the link goes on unchanged";
  // The opener refers to the local list handed, so it must be taken out before this test returns.
  engine::setUrlOpener(nullptr);
}

TEST(OpenUrlCheck, HeadlessOnlyLogs) {
  EnvVar headless("ZOLVI_HEADLESS", "1");
  CapturedLog log;
  EXPECT_TRUE(engine::openURL("http://example.org/jump?gameid=2"));
  EXPECT_TRUE(log.has("headless")) << log.all();
  EXPECT_TRUE(log.has("http://example.org/jump?gameid=2")) << log.all();
  // The link check still applies in a headless run, where an accepted link reports success though
  // it is only logged.
  EXPECT_FALSE(engine::openURL("file:///etc/passwd"));
  EXPECT_TRUE(log.has("refused")) << log.all();
}

// The opener gets the link as one argument, with nothing a shell would expand.
TEST(Launch, ArgumentArrivesWholeAndUninterpreted) {
  TempDir dir;
  std::string script = dir.file("opener.sh");
  std::string out = dir.file("out.txt");
  // The script writes the argument count and the first argument to a .part file and then renames
  // it, so out.txt is complete as soon as it exists.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << out << ".part\"\nmv \"" << out
                        << ".part\" \"" << out << "\"\n";
  chmod(script.c_str(), 0700);
  // Should a shell read this link, its touch commands would leave files in the current directory,
  // which is why the test moves into its own directory first.
  const std::string link = "http://a.example/$(touch${IFS}pwned);`touch${IFS}pwned2`&x=1|y";
  ASSERT_TRUE(std::filesystem::path(dir.str()).is_absolute());
  ASSERT_EQ(chdir(dir.str().c_str()), 0);
  EXPECT_TRUE(engine::launchDetached({script, link}));
  // The launch does not wait for the program, so this polls for up to 500 x 10 ms = 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, link);
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned2")));
  // Leaves the temporary directory before it is deleted at the end of the test.
  ASSERT_EQ(chdir(ZOLVI_BUILD_DIR), 0);

  CapturedLog log;
  EXPECT_FALSE(engine::launchDetached({"zolvi-no-such-program-anywhere", "http://x.example"}));
  EXPECT_TRUE(log.has("cannot start")) << log.all();
  EXPECT_FALSE(engine::launchDetached({}));
}

TEST(Headless, ReadsTheEnvironment) {
  {
    EnvVar on("ZOLVI_HEADLESS", "1");
    EXPECT_TRUE(engine::headlessRun());
  }
  {
    // The value counts, not just the presence of the variable: 0 means not headless.
    EnvVar off("ZOLVI_HEADLESS", "0");
    EXPECT_FALSE(engine::headlessRun());
  }
}

}  // namespace
