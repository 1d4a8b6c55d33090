// How fast the question engine fills whole runs: every map and level, asked the way the world layer
// asks (each slot just in view, pairs at once, the ladder row while the section is open), with every
// placed question reached at once. Reported as questions per second.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/manager/NewquestionManager.h"

namespace {

using zolvi::QuestingActionType;
using zolvi::QuestingType;
using zolvi::ZolviTemp;

constexpr double kW = 1024;

// Plays one run to 20 reached; returns the number of question models made.
int playRun(int map, int level) {
  ZolviTemp.mapN = map;
  ZolviTemp.mapY = level;
  ZolviTemp.cleanQT();
  ZolviTemp.questnum = 0;
  ZolviTemp.BossFlag = false;
  ZolviTemp.BossPause = false;
  zolvi::NewquestionManager m;
  double slot = kW + 500;
  double topSlot = 0;
  int made = 0;
  while (ZolviTemp.totalN < 20) {
    zolvi::QuestModelPtr q = m.createAQ(kW - slot, kW, slot);
    if (!q) break;
    ++made;
    ++ZolviTemp.questnum;
    ++ZolviTemp.totalN;
    slot = m.nextQx() + 150;
    if ((q->questType == QuestingType::gaps && q->actionType == QuestingActionType::twojump) ||
        q->questType == QuestingType::diamond) {
      benchmark::DoNotOptimize(m.justCreateOnTwoQ(q->questType));
      ++made;
      ++ZolviTemp.questnum;
      ++ZolviTemp.totalN;
    }
    if (m.isinTt()) {
      if (topSlot == 0) topSlot = slot;
      if (zolvi::QuestModelPtr t = m.createATopQ(kW - topSlot - 500, kW, topSlot)) {
        ++made;
        ++ZolviTemp.questnum;
        topSlot = m.nexttopQx();
      }
    }
    benchmark::DoNotOptimize(q);
  }
  return made;
}

void BM_WholeRun(benchmark::State& state) {
  engine::setLogQuiet(true);
  const int map = static_cast<int>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  long long questions = 0;
  for (auto _ : state) questions += playRun(map, level);
  state.counters["questions/s"] = benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRun)->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}});

// All 35 levels back to back, one run each.
void BM_EveryLevelOnce(benchmark::State& state) {
  engine::setLogQuiet(true);
  long long questions = 0;
  for (auto _ : state)
    for (int map = 1; map <= 7; ++map)
      for (int level = 1; level <= 5; ++level) questions += playRun(map, level);
  state.counters["questions/s"] = benchmark::Counter(static_cast<double>(questions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EveryLevelOnce);

}  // namespace
