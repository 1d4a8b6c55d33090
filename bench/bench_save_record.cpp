// The player record is saved after nearly every answer, on the main thread: how long a whole save
// (fields into the tree, JSON, XXTEA, envelope, atomic write with fsync) and a load take with every
// notebook full.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/config.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/info/ZVPlayer.h"

namespace {

// Owns the temporary folder for one benchmark, so it must be declared before anything that saves
// and must outlive the last read of the file.
struct BenchDir {
  std::string path;
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolvi-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so afterwards pattern holds the real folder
    // name; the added slash lets file names be appended directly.
    path = mkdtemp(pattern.data()) ? pattern + "/" : std::string("./");
    setenv("ZOLVI_DATA_DIR", path.c_str(), 1);
    engine::fileUtils().resetWritablePath();
  }
  ~BenchDir() {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void fullRecord() {
  core::resetUserData();
  zolvi::resetZVPlayer();
  core::initUserData();
  engine::ModuleLoader::instance().require(zolvi::kZVPlayerModule);
  auto fill = [](std::vector<std::string>& book) {
    // Gives 100 distinct expressions per notebook: i = 9 makes "(9+12)*3-2", since 9 % 7 is 2.
    for (int i = 0; i < 100; ++i) book.push_back(fmt::format("({}+12)*3-{}", i, i % 7));
  };
  fill(zolvi::ZVPlayer.AddWQuestion);
  fill(zolvi::ZVPlayer.SubWQuestion);
  fill(zolvi::ZVPlayer.MulWQuestion);
  fill(zolvi::ZVPlayer.DivWQuestion);
  fill(zolvi::ZVPlayer.AddSubQuestion);
  fill(zolvi::ZVPlayer.MulDivQuestion);
  fill(zolvi::ZVPlayer.AddSubMulDivQuestion);
}

void BM_SaveFullRecord(benchmark::State& state) {
  BenchDir dir;
  fullRecord();
  for (auto _ : state) {
    // Changes one field before each save, so successive records differ; this increment is timed
    // too.
    zolvi::ZVPlayer.AllGetNum += 1;
    benchmark::DoNotOptimize(zolvi::ZVPlayer.saveValues());
  }
  // Read after the loop, while dir still exists; an unreadable file counts as 0 bytes.
  state.counters["fileBytes"] = static_cast<double>(
      engine::fileUtils().readFile(dir.path + core::kSaveFileName).value_or(std::string()).size());
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMillisecond);

void BM_LoadFullRecord(benchmark::State& state) {
  BenchDir dir;
  fullRecord();
  // One save outside the timed loop supplies the file.
  zolvi::ZVPlayer.saveValues();
  for (auto _ : state) {
    core::initUserData();
    zolvi::ZVPlayer.loadValues();
    benchmark::DoNotOptimize(zolvi::ZVPlayer.AddWQuestion.size());
  }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMillisecond);

}  // namespace
