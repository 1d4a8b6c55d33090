// The cost of a whole screen scrolling in a real window, as the run will draw it at 60 frames a
// second: a sky, a far layer, buildings, the road, thirty small props, a runner of moving parts and
// a still bar of keys on top. Every frame moves everything, so every frame is drawn and presented.
// It needs a display (bench/measure_renderers.sh runs it under Xvfb once per renderer setting); the
// renderer is the window's, so SDL_RENDER_DRIVER, LP_NUM_THREADS and the other settings measured
// come from the environment. Real time and the CPU time of the whole process (the GL driver's
// threads included) are both reported per frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
using namespace engine;

// An image like the stand-in art: a filled shape on transparency, with a soft band and some noise
// so that neither blending nor sampling can take a shortcut.
std::shared_ptr<Texture> artTexture(int w, int h, Uint8 r, Uint8 g, Uint8 b, bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (static_cast<float>(x) - w / 2.f) / (w / 2.f), dy = (static_cast<float>(y) - h / 2.f) / (h / 2.f);
      float d = std::sqrt(dx * dx + dy * dy);
      int a = opaque ? 255 : d < 0.8f ? 255 : d < 1.f ? static_cast<int>((1.f - d) * 5.f * 255.f) : 0;
      int shade = (x * 7 + y * 13) % 32;
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(std::min(255, r + shade)),
                                               static_cast<Uint8>(std::min(255, g + shade)), b, static_cast<Uint8>(a));
    }
  auto t = Texture::fromSurface(s, "bench art");
  SDL_FreeSurface(s);
  return t;
}

struct Layer {
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<float> baseX;
  float speed;   // design units per frame
  float period;  // the layer repeats after this many units
  float halfWidth;
};

class ScrollScreen {
 public:
  ScrollScreen() : scene_(Scene::create()) {
    const float w = director().getWinSize().width, h = director().getWinSize().height;
    auto sky = artTexture(1024, 768, 90, 150, 230, true);
    auto far = artTexture(512, 384, 120, 170, 120, false);
    auto building = artTexture(128, 256, 200, 120, 90, false);
    auto road = artTexture(256, 240, 150, 110, 60, false);
    auto prop = artTexture(64, 64, 240, 200, 40, false);
    auto part = artTexture(48, 64, 250, 160, 180, false);
    auto key = artTexture(96, 96, 230, 230, 230, false);
    addLayer(sky, 0.5f, 2, [&](int i) { return Vec2(512.f + 1024.f * i, h / 2.f); }, 1024.f * 2);
    addLayer(far, 1.5f, 4, [&](int i) { return Vec2(256.f + 512.f * i, h * 0.6f); }, 512.f * 4);
    addLayer(building, 3.f, 12, [&](int i) { return Vec2(64.f + 128.f * i, 330.f + 40.f * (i % 3)); }, 128.f * 12);
    addLayer(road, 6.f, 6, [&](int i) { return Vec2(128.f + 256.f * i, 120.f); }, 256.f * 6);
    addLayer(prop, 6.f, 30, [&](int i) { return Vec2(40.f + 51.f * i, 260.f + 37.f * (i % 5)); }, 51.f * 30);
    for (int i = 0; i < 8; ++i) {  // the runner: parts that swing in place
      auto s = Sprite::createWithTexture(part);
      s->setPosition(300.f + 12.f * (i % 4), 260.f + 30.f * (i / 4));
      scene_->addChild(s);
      runner_.push_back(s);
    }
    for (int i = 0; i < 10; ++i) {  // the keypad, still
      auto s = Sprite::createWithTexture(key);
      s->setPosition(w / 2.f - 495.f + 110.f * static_cast<float>(i), 60.f);
      scene_->addChild(s);
    }
    director().runWithScene(scene_);
  }

  void advance() {
    ++frame_;
    for (Layer& l : layers_)
      for (std::size_t i = 0; i < l.sprites.size(); ++i) {
        // Once a piece has left on the left it comes back on the right, so the screen stays full.
        float x = std::fmod(l.baseX[i] - l.speed * static_cast<float>(frame_), l.period);
        if (x < -l.halfWidth) x += l.period;
        l.sprites[i]->setPositionX(x);
      }
    for (std::size_t i = 0; i < runner_.size(); ++i)
      runner_[i]->setRotation(20.f * std::sin(static_cast<float>(frame_) * 0.2f + static_cast<float>(i)));
  }

 private:
  template <typename Place>
  void addLayer(const std::shared_ptr<Texture>& t, float speed, int count, Place place, float period) {
    Layer l{{}, {}, speed, period, static_cast<float>(t->width()) / 2.f};
    for (int i = 0; i < count; ++i) {
      auto s = Sprite::createWithTexture(t);
      Vec2 p = place(i);
      s->setPosition(p);
      scene_->addChild(s);
      l.sprites.push_back(s);
      l.baseX.push_back(p.x);
    }
    layers_.push_back(std::move(l));
  }

  std::shared_ptr<Scene> scene_;
  std::vector<Layer> layers_;
  std::vector<std::shared_ptr<Sprite>> runner_;
  long frame_ = 0;
};

void BM_ScrollFullScreenInAWindow(benchmark::State& state) {
  DirectorOptions o;
  o.headless = false;
  o.width = 1024;
  o.height = 768;
  if (!director().init(o)) {
    state.SkipWithError("no window (is DISPLAY set?)");
    return;
  }
  director().reset();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(director().surface()->renderer(), &info);
  state.SetLabel(info.name ? info.name : "?");
  ScrollScreen screen;
  for (int i = 0; i < 30; ++i) {  // warm: textures uploaded, shaders compiled
    screen.advance();
    director().step();
  }
  const auto before = director().getPresentedFrameCount();
  for (auto _ : state) {
    screen.advance();
    director().step();
  }
  if (director().getPresentedFrameCount() - before != static_cast<unsigned long long>(state.iterations()))
    state.SkipWithError("a scrolling frame was not presented");
  state.counters["draw_calls"] = director().renderer().drawCalls();
  director().shutdown();
}
BENCHMARK(BM_ScrollFullScreenInAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);

}  // namespace
