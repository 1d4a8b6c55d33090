// Frame costs of the scene graph: the logic step of many nodes with running actions, and drawing
// many sprites to a wide offscreen surface with the software renderer (the slowest path we ship).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
using namespace engine;

void openOffscreen(int w, int h) {
  DirectorOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  director().init(o);
  director().reset();
}

void BM_Update1000NodesWithActions(benchmark::State& state) {
  openOffscreen(1366, 768);
  auto scene = Scene::create();
  director().runWithScene(scene);
  for (int i = 0; i < 1000; ++i) {
    auto n = Node::create();
    n->setPosition(static_cast<float>(i % 1366), static_cast<float>(i % 768));
    scene->addChild(n);
    n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {-40, 0}))));
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
  }
  for (auto _ : state) director().update();
  state.SetItemsProcessed(state.iterations() * 1000);
  director().reset();
}
BENCHMARK(BM_Update1000NodesWithActions)->Unit(benchmark::kMillisecond);

void BM_Draw200Sprites(benchmark::State& state) {
  openOffscreen(1366, 768);
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 250, 180, 40, 255));
  SDL_Rect hole{16, 16, 32, 32};
  SDL_FillRect(img, &hole, SDL_MapRGBA(img->format, 40, 120, 250, 128));  // some blending, as real art has
  auto texture = Texture::fromSurface(img, "bench");
  SDL_FreeSurface(img);
  auto scene = Scene::create();
  director().runWithScene(scene);
  Random rng(7);
  for (int i = 0; i < 200; ++i) {
    auto s = Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>(rng.range(32, 1334)), static_cast<float>(rng.range(32, 736)));
    scene->addChild(s);
  }
  for (auto _ : state) {
    director().invalidate();  // the scene is at rest: without this no frame after the first is drawn
    director().drawFrame();
  }
  state.counters["draw_calls"] = director().renderer().drawCalls();
  director().reset();
}
BENCHMARK(BM_Draw200Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
