// The cost of one world step of a run with a full screen of objects: the world layer scrolls 4
// units and lays what became due (ground, gaps, questions, the ladder row, road strip, scenery), then
// every object and question in the layer's lists answers the runner's contact call, and those that
// left the screen on the left are removed, as the logic layer's sweep does. Questions count as
// reached once wholly on screen, so the world runs through whole levels (ladder section and boss
// included); after each level a new world starts, outside the timing.
//
// Run from the build folder (build/rel): the stand-in resources are read from its res/.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/Scene.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/Building.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/NewquestionManager.h"

namespace {
using namespace zolvi;
constexpr double kW = 1024;

void openOffscreen() {
  engine::DirectorOptions o;
  o.headless = true;
  o.width = 1024;
  o.height = 768;
  engine::director().init(o);
  engine::director().reset();
  // The resources stand beside the bench programs' folder.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) engine::setSearchPaths({(exe.parent_path().parent_path() / "res").string() + "/", "res/"});
  engine::setLogQuiet(true);
}

struct World {
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<EndlessMapLayer> layer;
  std::shared_ptr<Actor> actor;
  std::set<int> reached;  // running numbers: a removed question's address may be reused
  double x = 0;
  double bossSeenAt = 0;
  std::size_t tested = 0;

  bool start(int map) {
    ZolviTemp.reset();
    ZolviTemp.mapN = map;
    ZolviTemp.mapY = 1;
    ZolviTemp.selectPalyerIndex = 1;
    ZolviGlobal.questManager = NewquestionManager::create();
    scene = engine::Scene::create();
    engine::director().runWithScene(scene);
    layer = EndlessMapLayer::create();
    actor = Actor::create();
    if (!layer || !actor) return false;
    scene->addChild(layer);
    layer->addChild(actor, GlobalParam::OrderLevel::norLvl_5);
    const MapConfig& cfg = *layer->mapConfig;
    actor->setPosition(static_cast<float>(kW / 4), static_cast<float>(cfg.groundY + (240 - cfg.depth) / 2.0 + 85));
    reached.clear();
    x = 0;
    bossSeenAt = 0;
    return true;
  }
  bool levelOver() const { return bossSeenAt != 0 && x < bossSeenAt - 2000; }

  template <typename List>
  void sweep(List& list, engine::Vec2 lb, engine::Vec2 rb, engine::Vec2 lt, engine::Vec2 rt, engine::Vec2 c) {
    for (std::size_t i = 0; i < list.size();) {
      auto& b = *list[i];
      if (x + b.pos.x + b.contentSize.width < 0) {
        b.removeFromParent();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
      if (!b.isJoinContact()) continue;
      auto r = b.startContact(lb, rb, lt, rt, c, *actor);
      benchmark::DoNotOptimize(r);
      ++tested;
    }
  }

  void step() {
    x -= 4;
    actor->setPositionX(static_cast<float>(kW / 4 - x));
    layer->amendMapX(x);
    for (const auto& q : layer->questions) {
      if (reached.count(q->questModel->curqc) || x + q->rightX() > kW) continue;
      reached.insert(q->questModel->curqc);
      ++ZolviTemp.totalN;
      if (q->questModel->questType == QuestingType::boss && bossSeenAt == 0) bossSeenAt = x;
    }
    const auto lb = actor->getLeftBottomPos(), rb = actor->getRightBottomPos(), lt = actor->getLeftTopPos(),
               rt = actor->getRightTopPos(), c = actor->getCenterPos();
    sweep(layer->buildings, lb, rb, lt, rt, c);
    sweep(layer->questions, lb, rb, lt, rt, c);
  }
};

void BM_WorldStep(benchmark::State& state) {
  openOffscreen();
  const int map = static_cast<int>(state.range(0));
  World world;
  if (!world.start(map)) {
    state.SkipWithError("no world (resources missing?)");
    return;
  }
  std::size_t steps = 0, objects = 0;
  // Step times after the first level, whose steps also load the images from disk: the steps that lay
  // a question (its expression and glyphs) or a ground run are the slow ones that matter to a frame.
  std::vector<double> warm;
  bool firstLevel = true;
  double placingUs = 0;
  std::size_t placingSteps = 0;
  for (auto _ : state) {
    const int placedBefore = ZolviTemp.questnum;
    const auto t0 = std::chrono::steady_clock::now();
    world.step();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (!firstLevel) {
      warm.push_back(us);
      if (ZolviTemp.questnum != placedBefore) {
        placingUs += us;
        ++placingSteps;
      }
    }
    ++steps;
    objects += world.layer->buildings.size() + world.layer->questions.size();
    if (world.levelOver()) {
      state.PauseTiming();
      world.start(map);
      firstLevel = false;
      state.ResumeTiming();
    }
  }
  if (!warm.empty()) {
    std::sort(warm.begin(), warm.end());
    state.counters["p99_step_us"] = warm[warm.size() * 99 / 100];
    state.counters["p999_step_us"] = warm[warm.size() * 999 / 1000];
    state.counters["max_step_us"] = warm.back();
    if (placingSteps) state.counters["placing_step_us"] = placingUs / static_cast<double>(placingSteps);
  }
  state.counters["objects_per_step"] = benchmark::Counter(static_cast<double>(objects) / static_cast<double>(steps));
  state.counters["contact_calls_per_step"] =
      benchmark::Counter(static_cast<double>(world.tested) / static_cast<double>(steps));
  engine::director().reset();
  ZolviGlobal.reset();
  ZolviTemp.reset();
}
BENCHMARK(BM_WorldStep)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
