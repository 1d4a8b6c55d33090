// The cost of one frame of a run at 1366 x 768 with the software renderer on the offscreen surface:
// the frame's logic (scenery, world, runner, control layer) and its drawing, in the middle of a
// level of each map. The run is played by answering every question right as it comes, so the
// measured frames scroll as a child's run does. Run from the build folder (the game's res/ is
// there). Each benchmark reports the median and the 90th percentile of its frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/base/BaseStartMovieScene.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/EndlessCtorLayer.h"
#include "zolvi/layers/BackgroundLayer.h"
#include "zolvi/layers/EndlessLayer.h"
#include "engine/scene/Scene.h"
#include "zolvi/model/ArithmeticEvaluator.h"
#include "engine/render/Renderer.h"

namespace {

using namespace zolvi;

// This thread's CPU time in ms: on a shared machine the wall clock counts the time other programs
// held the core, the CPU time only what the frame cost.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double median(std::vector<double> v) {
  if (v.empty()) return 0.;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Types the answer of the current question once its countdown runs.
void answerCurrent() {
  auto q = ZolviTemp.cq.lock();
  auto logic = ZolviGlobal.tgLayer.lock();
  auto ctor = logic ? logic->ctorui.lock() : nullptr;
  if (!q || !ctor || !q->isruncd || q->hasReply || !ctor->enterNums.empty()) return;
  auto v = ArithmeticEvaluator::evaluate(q->questModel->queststr);
  if (!v || *v < 0 || *v != std::floor(*v)) return;
  for (char c : std::to_string(static_cast<long long>(*v))) ctor->enterNum(c - '0');
}

// A private save folder for each benchmark, a 1366x768 offscreen director and the game's
// start-up save tree with sound and music off.
void startHeadless(const char* folder) {
  const auto dir = std::filesystem::temp_directory_path() / folder;
  std::filesystem::create_directories(dir);
  const std::string dataDir = dir.string() + "/";
  setenv("ZOLVI_DATA_DIR", dataDir.c_str(), 1);
  engine::fileUtils().resetWritablePath();
  engine::DirectorOptions o;
  o.headless = true;
  o.width = 1366;
  o.height = 768;
  engine::director().init(o);
  engine::director().reset();
  config::settings().xxteaKey = "benchrunframe";
  core::initUserData();
  core::userData["sysData"]["yinyue"] = false;
  core::userData["sysData"]["yinxiao"] = false;
}

void BM_RunFrame(benchmark::State& state) {
  const int map = static_cast<int>(state.range(0));
  startHeadless("zolvi_bench_run_frame");
  engine::ModuleLoader::instance().requireAs<ZVPlayerRecord*>(kZVPlayerModule);
  ZolviTemp.reset();
  ZolviTemp.mapN = map;
  ZolviTemp.mapY = 3;
  ZolviTemp.selectPalyerIndex = 1 + map % 5;
  ZolviTemp.playType = PlayType::Challenge;
  engine::director().runWithScene(core::BSMScene::makeScene("zolvi.scenes.TollgateScene"));

  // To the middle of the level: eight questions reached, played without drawing.
  for (int i = 0; i < 20000 && ZolviTemp.totalN < 8; ++i) {
    engine::director().update();
    answerCurrent();
  }
  if (ZolviTemp.totalN < 8) {
    state.SkipWithError("the run did not reach its middle");
    return;
  }
  // ZOLVI_BENCH_PLAIN=1 draws without the renderer's fast paths, as frames were drawn before them.
  const bool plain = std::getenv("ZOLVI_BENCH_PLAIN") != nullptr;
  engine::director().renderer().setFastPaths(!plain);
  // ZOLVI_BENCH_SHAPES=0 draws turned and scaled pictures as triangles, as before they were copied.
  const char* shapes = std::getenv("ZOLVI_BENCH_SHAPES");
  engine::director().renderer().setShapeCopies(!(shapes && std::string(shapes) == "0"));
  std::vector<double> ms, logicMs, cpuMs;
  for (auto _ : state) {
    const double c0 = threadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    engine::director().update();
    const auto t1 = std::chrono::steady_clock::now();
    engine::director().drawFrame();
    const auto t2 = std::chrono::steady_clock::now();
    cpuMs.push_back(threadCpuMs() - c0);
    answerCurrent();
    const double d = std::chrono::duration<double, std::milli>(t2 - t0).count();
    ms.push_back(d);
    logicMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    state.SetIterationTime(d / 1000.0);
  }
  // ZOLVI_BENCH_SHOTS=DIR keeps the last measured frame of each map as DIR/run_mapN.png, to compare
  // what two builds draw; DIR/run_mapN_plain.png is the same frame drawn without the renderer's
  // fast paths.
  if (const char* shots = std::getenv("ZOLVI_BENCH_SHOTS")) {
    const std::string base = std::string(shots) + "/run_map" + std::to_string(map);
    engine::director().renderer().setFastPaths(true);
    engine::director().invalidate();
    engine::director().drawFrame();
    engine::director().saveScreenshot(base + ".png");
    engine::director().renderer().setFastPaths(false);
    engine::director().invalidate();
    engine::director().drawFrame();
    engine::director().saveScreenshot(base + "_plain.png");
  }
  engine::director().renderer().setFastPaths(true);
  std::sort(ms.begin(), ms.end());
  std::sort(logicMs.begin(), logicMs.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["logic_median_ms"] = logicMs[logicMs.size() / 2];
    state.counters["reached"] = ZolviTemp.totalN;
    state.counters["cpu_median_ms"] = median(cpuMs);
    state.counters["kept_shapes"] = engine::director().renderer().cachedShapes();
  }
  engine::director().renderer().setShapeCopies(true);
  engine::director().reset();
}
// 600 frames are ten seconds of play: the level goes on scrolling and answering all the while.
BENCHMARK(BM_RunFrame)->DenseRange(1, 7)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The scenery alone, scrolling, on the same surface: its share of the run frame.
void BM_SceneryFrame(benchmark::State& state) {
  using namespace zolvi;
  const int map = static_cast<int>(state.range(0));
  engine::DirectorOptions o;
  o.headless = true;
  o.width = 1366;
  o.height = 768;
  engine::director().init(o);
  engine::director().reset();
  ZolviTemp.reset();
  ZolviGlobal.reset();
  ZolviTemp.mapN = map;
  auto scene = engine::Scene::create();
  engine::director().runWithScene(scene);
  auto* maker = engine::ModuleLoader::instance().requireAs<BackgroundLayer::Maker>(
      "zolvi.layers.BackgroundMap" + std::to_string(map));
  if (!maker) {
    state.SkipWithError("no scenery module");
    return;
  }
  scene->addChild((*maker)());
  ZolviTemp.backMove = true;
  for (int i = 0; i < 300; ++i) engine::director().update();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine::director().step();
    const double d = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ms.push_back(d);
    state.SetIterationTime(d / 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
  engine::director().reset();
  ZolviTemp.reset();
}
BENCHMARK(BM_SceneryFrame)->DenseRange(1, 7)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The title at rest once its entrance is over (the shine turning behind the enter button, the five
// animals bobbing): every frame changes, so every frame is drawn. ZOLVI_BENCH_SHAPES=0 as above;
// ZOLVI_BENCH_SHOTS=DIR keeps DIR/title.png and DIR/title_triangles.png.
void BM_TitleFrame(benchmark::State& state) {
  startHeadless("zolvi_bench_title_frame");
  zolvi::ZolviTemp.reset();
  engine::director().runWithScene(core::BSMScene::makeScene("zolvi.scenes.StartScene"));
  // The entrance: the last animal lands after 7.3 s.
  for (int i = 0; i < 11 * 60; ++i) engine::director().update();
  const char* shapes = std::getenv("ZOLVI_BENCH_SHAPES");
  engine::director().renderer().setShapeCopies(!(shapes && std::string(shapes) == "0"));
  // ZOLVI_BENCH_HIDE=NAME,NAME hides the title's children of those names (shine, rainbow, Baby1..5),
  // to see what each costs.
  if (const char* hide = std::getenv("ZOLVI_BENCH_HIDE")) {
    std::string names = std::string(hide) + ",";
    for (std::size_t at = 0, comma; (comma = names.find(',', at)) != std::string::npos; at = comma + 1)
      if (auto scene = engine::director().getRunningScene())
        if (auto node = scene->getChildByName(names.substr(at, comma - at))) node->setVisible(false);
  }
  std::vector<double> ms, cpuMs;
  for (auto _ : state) {
    const double c0 = threadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    engine::director().step();
    const double d = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    cpuMs.push_back(threadCpuMs() - c0);
    ms.push_back(d);
    state.SetIterationTime(d / 1000.0);
  }
  if (const char* shots = std::getenv("ZOLVI_BENCH_SHOTS")) {
    engine::director().renderer().setShapeCopies(true);
    engine::director().invalidate();
    engine::director().drawFrame();
    engine::director().invalidate();
    engine::director().drawFrame();
    engine::director().saveScreenshot(std::string(shots) + "/title.png");
    engine::director().renderer().setShapeCopies(false);
    engine::director().invalidate();
    engine::director().drawFrame();
    engine::director().saveScreenshot(std::string(shots) + "/title_triangles.png");
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["cpu_median_ms"] = median(cpuMs);
    state.counters["kept_shapes"] = engine::director().renderer().cachedShapes();
  }
  engine::director().renderer().setShapeCopies(true);
  engine::director().reset();
}
BENCHMARK(BM_TitleFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
