/*
 * Prepares one process-wide headless harness and a temporary data folder, which the other helpers
 * then use. fuzzSetUp() must come first, since stepFrames() uses the harness without a null check;
 * repeated calls return at once.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"
#include "support/Harness.h"

namespace fuzz {
namespace {

std::string g_dataDir;
// Never destroyed: the process-wide services it resets are gone by the time exit handlers run.
support::Harness* g_harness = nullptr;

}  // namespace

void fuzzSetUp() {
  if (g_harness) return;
  if (!std::getenv("FUZZ_LOG")) engine::setLogSink([](engine::LogLevel, std::string_view) {});
  std::string pattern = (std::filesystem::temp_directory_path() / "zolvi-fuzz-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in `pattern`, so the path is taken from it
  // only afterwards.
  if (!mkdtemp(pattern.data())) fail("no temporary folder");
  g_dataDir = pattern + "/";
  setenv("ZOLVI_DATA_DIR", g_dataDir.c_str(), 1);
  setenv("ZOLVI_HEADLESS", "1", 1);
  engine::fileUtils().resetWritablePath();
  g_harness = new support::Harness;
  g_harness->run();
  // Runs on a normal exit; abort() in fail() skips it, so the folder then stays on disk.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
  });
}

const std::string& dataDir() { return g_dataDir; }

void clearDataDir() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(g_dataDir, ec)) std::filesystem::remove_all(e.path(), ec);
}

void stepFrames(int frames) { g_harness->step(frames); }

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
