// Kills saving games at random moments and loads the save file after every kill, as the next start
// of the game would. A writer is a child process that saves the player record over and over
// through the game's own save path, numbering each save and reporting the number of every save
// that returned (it is then on the disk). Once its first save is reported it is killed after a
// random 0 to 20 ms. After the kill, the record must load whole (not damaged) and must not be
// older than the last save its writer reported (not lost).
//
//   savekill [ROUNDS] [SEED]     default 1000 rounds, seed from the clock
//
// Two passes: one writer at a time, then two writers saving into one folder at once (each record
// says which writer made it; with both writing the whole file the last rename wins, so a record is
// lost only when it is older than what its own writer last reported).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

extern char** environ;

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A notebook big enough that a save takes a while, so kills land inside writes as well as between.
json notebookFor(long long n, int writer) {
  json list = json::array();
  for (int i = 0; i < 1500; ++i) list.push_back(std::to_string(n % 97 + i) + "+" + std::to_string(writer * 1000 + i));
  return list;
}

std::string checkOf(long long n, int writer, const json& notebook) {
  return engine::FileUtils::md5(std::to_string(n) + "/" + std::to_string(writer) + "/" + notebook.dump());
}

void useFolder(const std::string& dir) {
  setenv("ZOLVI_DATA_DIR", dir.c_str(), 1);
  core::resetUserData();
}

// The writer: saves records n = start + 1, start + 2, ... until it is killed.
int writerMain(const std::string& dir, int writer, long long start) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  useFolder(dir);
  core::userData = json::object();
  core::userData["sysData"] = json::object();
  for (long long n = start + 1;; ++n) {
    json notebook = notebookFor(n, writer);
    core::userData["zolviData"] = {{"writer", writer}, {"n", n}, {"check", checkOf(n, writer, notebook)},
                                   {"AddWQuestion_key", std::move(notebook)}};
    if (core::saveUserData()) {
      const std::string line = std::to_string(n) + "\n";
      if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
  }
}

struct Writer {
  pid_t pid = -1;
  int out = -1;
  long long lastReported = 0;
  std::string heard;  // what it wrote so far
};

// Waits until the writer has finished its first save, so that the kill lands while it is saving
// rather than while the process is still starting.
void awaitFirstSave(Writer& w) {
  pollfd p{w.out, POLLIN, 0};
  while (w.heard.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0) {
    char buf[256];
    ssize_t n = ::read(w.out, buf, sizeof buf);
    if (n <= 0) return;
    w.heard.append(buf, static_cast<std::size_t>(n));
  }
}

Writer spawnWriter(const std::string& self, const std::string& dir, int writer, long long start) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    std::perror("savekill: pipe");
    std::exit(2);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const std::string w = std::to_string(writer), s = std::to_string(start);
  std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>("--writer"),
                             const_cast<char*>(dir.c_str()), const_cast<char*>(w.c_str()),
                             const_cast<char*>(s.c_str()), nullptr};
  Writer out;
  if (const int err = posix_spawn(&out.pid, self.c_str(), &actions, nullptr, argv.data(), environ); err != 0) {
    std::fprintf(stderr, "savekill: cannot start a writer: %s\n", std::strerror(err));
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  out.out = fds[0];
  out.lastReported = start;
  return out;
}

// Kills the writer and reads every number it reported before it died.
void killWriter(Writer& w) {
  ::kill(w.pid, SIGKILL);
  int status = 0;
  ::waitpid(w.pid, &status, 0);
  std::string all = std::move(w.heard);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(w.out, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
  ::close(w.out);
  // Only whole lines count: a number cut by the kill was not reported.
  std::size_t end = all.rfind('\n');
  if (end == std::string::npos) return;
  std::size_t begin = all.rfind('\n', end - 1);
  begin = begin == std::string::npos ? 0 : begin + 1;
  if (end > begin) w.lastReported = std::stoll(all.substr(begin, end - begin));
}

struct Tally {
  int rounds = 0;
  int damaged = 0;
  int lost = 0;
  long long savesReported = 0;
  int roundsWithASave = 0;
  int filesSetAside = 0;
  int temporariesLeft = 0;
};

void checkFolder(const std::string& dir, std::vector<Writer>& writers, std::vector<long long>& reported, Tally& t) {
  const std::string path = dir + core::kSaveFileName;
  const bool existed = fs::exists(path);
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp.") != std::string::npos) {
      ++t.temporariesLeft;
      fs::remove(e.path());  // what the next game's folder lock clears
    }
  }
  useFolder(dir);
  core::initUserData();
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".bad") != std::string::npos) ++t.filesSetAside;
  const json& z = core::userData.contains("zolviData") ? core::userData["zolviData"] : json();
  const bool anyReported = std::any_of(reported.begin(), reported.end(), [](long long n) { return n > 0; });
  if (!z.is_object()) {
    // Nothing loaded: fine only when no save was ever finished and no file was there.
    if (existed) ++t.damaged;
    else if (anyReported) ++t.lost;
    return;
  }
  const int writer = z.value("writer", -1);
  const long long n = z.value("n", -1LL);
  const bool whole = writer >= 0 && writer < static_cast<int>(writers.size()) && z.contains("AddWQuestion_key") &&
                     z.value("check", std::string()) == checkOf(n, writer, z["AddWQuestion_key"]);
  if (!whole) {
    ++t.damaged;
    return;
  }
  if (n < reported[static_cast<std::size_t>(writer)]) ++t.lost;
}

Tally pass(const std::string& self, int writerCount, int rounds, std::mt19937& rng) {
  Tally t;
  const std::string dir = (fs::temp_directory_path() / ("zolvi-savekill-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(writerCount)))
                              .string() +
                          "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<long long> reported(static_cast<std::size_t>(writerCount), 0);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  for (int r = 0; r < rounds; ++r) {
    std::vector<Writer> writers;
    for (int w = 0; w < writerCount; ++w)
      writers.push_back(spawnWriter(self, dir, w, reported[static_cast<std::size_t>(w)]));
    for (Writer& w : writers) awaitFirstSave(w);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    bool saved = false;
    for (int w = 0; w < writerCount; ++w) {
      killWriter(writers[static_cast<std::size_t>(w)]);
      if (writers[static_cast<std::size_t>(w)].lastReported > reported[static_cast<std::size_t>(w)]) {
        t.savesReported += writers[static_cast<std::size_t>(w)].lastReported - reported[static_cast<std::size_t>(w)];
        saved = true;
      }
      reported[static_cast<std::size_t>(w)] = writers[static_cast<std::size_t>(w)].lastReported;
    }
    if (saved) ++t.roundsWithASave;
    checkFolder(dir, writers, reported, t);
    ++t.rounds;
  }
  fs::remove_all(dir);
  return t;
}

void print(const char* what, const Tally& t) {
  std::printf("%s: %d kills, %d of them after at least one finished save, %lld saves finished in all;"
              " damaged records %d, lost records %d (files set aside %d, temporaries left by kills %d)\n",
              what, t.rounds, t.roundsWithASave, t.savesReported, t.damaged, t.lost, t.filesSetAside,
              t.temporariesLeft);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--writer") return writerMain(argv[2], std::atoi(argv[3]), std::atoll(argv[4]));
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned seed =
      argc > 2 ? static_cast<unsigned>(std::atoll(argv[2]))
               : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  const std::string self = fs::canonical("/proc/self/exe").string();
  std::mt19937 rng(seed);
  std::printf("seed %u\n", seed);
  const Tally one = pass(self, 1, rounds, rng);
  print("one writer", one);
  const Tally two = pass(self, 2, rounds, rng);
  print("two writers at once", two);
  return one.damaged + one.lost + two.damaged + two.lost == 0 ? 0 : 1;
}
