// The cost of one animation tick for a screenful of armatures: every bone sampled, its chain
// composed and its pose handed to the bone, as the frame callbacks do at 60 Hz.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"

namespace {

std::shared_ptr<const engine::ArmatureData> makeData(int bones) {
  auto d = std::make_shared<engine::ArmatureData>();
  d->name = "bench";
  d->size = {160, 200};
  engine::MovementData run;
  run.name = "run";
  run.duration = 0.5f;
  run.loop = true;
  for (int i = 0; i < bones; ++i) {
    engine::BoneData b;
    b.name = fmt::format("b{}", i);
    b.parent = i == 0 ? -1 : (i - 1) / 2;  // a binary tree of bones
    b.x = 10.f;
    b.y = 5.f;
    d->bones.push_back(b);
    d->evalOrder.push_back(i);
    std::vector<engine::BoneKeyframe> track(3);
    track[1].t = 0.25f;
    track[1].pose.rotation = 30.f;
    track[1].pose.y = 8.f;
    track[2].t = 0.5f;
    run.tracks.push_back(track);
  }
  d->movements["run"] = run;
  return d;
}

void BM_AnimationTick(benchmark::State& state) {
  const int armatures = static_cast<int>(state.range(0));
  auto data = makeData(static_cast<int>(state.range(1)));
  std::vector<std::shared_ptr<engine::Armature>> all;
  for (int i = 0; i < armatures; ++i) {
    auto a = engine::createNode<engine::Armature>(data);
    a->getAnimation()->play("run");
    all.push_back(a);
  }
  for (auto _ : state)
    for (auto& a : all) a->getAnimation()->update(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * armatures);
}
BENCHMARK(BM_AnimationTick)->Args({1, 20})->Args({40, 20});

}  // namespace
