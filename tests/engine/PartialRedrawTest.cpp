// A software target keeps the frame drawn last, so a frame where only some quads changed draws only
// where they were and are. Whatever moved, turned, faded or recoloured, the picture after a run of
// such frames must be the very picture a whole frame draws.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using namespace engine;
using support::sprite;

std::string writeImage(const std::string& dir, const std::string& name, int w, int h, bool translucent) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 rgb = (static_cast<Uint32>(x * 37 + y * 11) * 2654435761u) & 0xFFFFFFu;
      const Uint32 a = translucent && (x + y) % 4 == 0 ? 0x60u : 0xFFu;
      px[y * (s->pitch / 4) + x] = (a << 24) | rgb;
    }
  return support::savePng(s, dir, name);
}

std::vector<Uint32> pixels(support::Harness& h, const std::string& name) {
  const std::string path = h.tempDir() + "/" + name;
  EXPECT_TRUE(h.director().saveScreenshot(path));
  std::vector<Uint32> out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

TEST(PartialRedraw, FramesDrawnInPartsEndAsTheWholeFrame) {
  const std::string opaque = "p_opaque.png", seeThrough = "p_see_through.png";
  struct Case {
    const char* name;
    // Turned quads copied by SDL's rotation differ a little from the kept copy a whole frame
    // makes of them once they hold still: those cases compare triangles with triangles.
    bool shapeCopies;
    // Builds the scene and returns what changes it once a frame.
    std::function<std::function<void(int)>(Scene&)> build;
  } cases[] = {
      {"a picture moving over others", true, [&](Scene& s) -> std::function<void(int)> {
         s.addChild(sprite(opaque, 300, 300));
         auto p = sprite(seeThrough, 100, 300);
         s.addChild(p);
         s.addChild(sprite(seeThrough, 400, 320));
         return [p](int f) { p->setPosition(100.f + 7.3f * static_cast<float>(f), 300.f + static_cast<float>(f % 3)); };
       }},
      {"a picture turning, one fading", false, [&](Scene& s) -> std::function<void(int)> {
         auto turn = sprite(seeThrough, 500, 400);
         turn->setScale(3.f);
         s.addChild(turn);
         auto fade = sprite(opaque, 200, 200);
         s.addChild(fade);
         return [turn, fade](int f) {
           turn->setRotation(static_cast<float>(f) * 5.f);
           fade->setOpacity(static_cast<std::uint8_t>(255 - f * 9));
         };
       }},
      {"rectangles recoloured and moved, inside a clip", true, [&](Scene& s) -> std::function<void(int)> {
         auto box = Node::create();
         box->setContentSize(Size(300, 200));
         box->setPosition(200, 200);
         box->setClippingEnabled(true);
         auto block = LayerColor::create(Color4B(200, 30, 30, 255), 120, 80);
         box->addChild(block);
         auto g = LayerGradient::create(Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255), Vec2(0.f, -1.f));
         g->setContentSize(Size(60, 60));
         g->setPosition(700, 100);
         s.addChild(box);
         s.addChild(g);
         return [block, g](int f) {
           block->setPosition(static_cast<float>(f) * 23.f - 40.f, 30.f);
           block->setColor(Color3B{static_cast<std::uint8_t>(50 + f * 10), 30, 30});
           g->setPosition(700.f, 100.f + static_cast<float>(f) * 4.f);
         };
       }},
      {"a tilted picture bobbing", true, [&](Scene& s) -> std::function<void(int)> {
         auto p = sprite(seeThrough, 600, 200);
         p->setRotation(14.f);
         p->setScale(2.f);
         s.addChild(p);
         return [p](int f) { p->setPosition(600.f, 200.f + static_cast<float>(f % 5) * 3.f); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::Harness h;
    addSearchPath(h.tempDir());
    writeImage(h.tempDir(), opaque, 40, 30, false);
    writeImage(h.tempDir(), seeThrough, 40, 30, true);
    h.director().renderer().setShapeCopies(c.shapeCopies);
    auto scene = h.run();
    scene->addChild(LayerGradient::create(Color4B(75, 211, 255, 255), Color4B(7, 113, 168, 255), Vec2(0.f, -1.f)));
    auto change = c.build(*scene);
    h.step(2);
    const long long whole = h.director().renderer().drawnPixels();
    long long least = whole;
    for (int f = 1; f <= 20; ++f) {
      change(f);
      h.step();
      least = std::min(least, h.director().renderer().drawnPixels());
    }
    EXPECT_LT(least, whole / 2) << "no frame was drawn in part";
    const std::vector<Uint32> parts = pixels(h, "parts.png");
    h.director().invalidate();
    h.step();
    EXPECT_EQ(h.director().renderer().drawnPixels(), whole);
    const std::vector<Uint32> full = pixels(h, "whole.png");
    ASSERT_EQ(parts.size(), full.size());
    int differ = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) differ += parts[i] != full[i];
    EXPECT_EQ(differ, 0);
    h.director().renderer().setShapeCopies(true);
  }
}

// A title at rest: pictures that bob every frame over a still scene, under them one that turns in
// steps and a button that pulses now and then. The still part is kept as an underlay and copied
// back where anything changed; the picture must stay the whole frame's, and a scene that scrolls
// as a whole keeps no underlay.
TEST(PartialRedraw, PicturesBobbingOverAStillSceneAreDrawnOverItsKeptUnderlay) {
  support::Harness h;
  addSearchPath(h.tempDir());
  const std::string opaque = writeImage(h.tempDir(), "u_opaque.png", 40, 30, false);
  const std::string seeThrough = writeImage(h.tempDir(), "u_see_through.png", 40, 30, true);
  Renderer& r = h.director().renderer();
  auto scene = h.run();
  scene->addChild(LayerGradient::create(Color4B(75, 211, 255, 255), Color4B(7, 113, 168, 255), Vec2(0.f, -1.f)));
  auto turn = sprite(seeThrough, 500, 420);
  turn->setScale(4.f);
  scene->addChild(turn);
  auto cover = sprite(seeThrough, 520, 400);
  cover->setScale(3.f);
  scene->addChild(cover);
  auto button = sprite(opaque, 300, 600);
  scene->addChild(button);
  std::vector<std::shared_ptr<Sprite>> bobbing;
  for (int i = 0; i < 4; ++i) {
    auto b = sprite(seeThrough, 150.f + 190.f * static_cast<float>(i), 380.f);
    b->setRotation(-12.f);
    b->setScale(2.f);
    scene->addChild(b);
    bobbing.push_back(b);
  }
  std::function<void(int)> frame = [&](int f) {
    turn->setRotation(static_cast<float>(f / 3) * 2.f);
    button->setScale(f % 40 < 4 ? 1.f + 0.05f * static_cast<float>(f % 40) : 1.f);
    for (std::size_t i = 0; i < bobbing.size(); ++i)
      bobbing[i]->setPosition(150.f + 190.f * static_cast<float>(i), 380.f + static_cast<float>((f + 2 * static_cast<int>(i)) % 15));
  };
  auto sameAsWhole = [&](const std::string& name) {
    const std::vector<Uint32> parts = pixels(h, name + "_parts.png");
    h.director().invalidate();
    h.step();
    const std::vector<Uint32> full = pixels(h, name + "_whole.png");
    EXPECT_EQ(parts.size(), full.size());
    int differ = 0;
    for (std::size_t i = 0; i < parts.size() && i < full.size(); ++i) differ += parts[i] != full[i];
    return differ;
  };
  int f = 0;
  std::size_t kept = 0;
  for (int checks = 0; checks < 3; ++checks) {
    for (int i = 0; i < 45; ++i) {
      frame(++f);
      h.step();
      kept = std::max(kept, r.underlayCommands());
    }
    EXPECT_EQ(sameAsWhole("check" + std::to_string(checks)), 0) << "after frame " << f;
  }
  EXPECT_GT(kept, 2u) << "the still pictures were never kept";
  EXPECT_GT(r.underlayCommands(), 0u);
  // The underlay holds only the band the bobbing pictures draw in, not the whole target.
  const std::size_t band = r.underlayPixels();
  EXPECT_GT(band, 0u);
  EXPECT_LT(band, std::size_t{1024} * 768 / 4);
  // One of them leaves the band and bobs far above it: the underlay grows to reach it, and the
  // picture stays the whole frame's on the way.
  float lifted = 0.f;
  const auto bob = frame;
  frame = [&](int at) {
    bob(at);
    bobbing[1]->setPosition(340.f, 380.f + lifted + static_cast<float>(at % 15));
  };
  for (int i = 0; i < 14; ++i) {
    lifted = i < 10 ? 0.f : -260.f;
    frame(++f);
    h.step();
  }
  EXPECT_EQ(sameAsWhole("lifted"), 0) << "bobbing out of the band, after frame " << f;
  EXPECT_GT(r.underlayCommands(), 0u);
  EXPECT_GT(r.underlayPixels(), band);
  // Everything moving at once: the underlay goes.
  for (int i = 0; i < 20; ++i) {
    scene->setPosition(static_cast<float>(-3 * i), 0.f);
    frame(++f);
    h.step();
  }
  EXPECT_EQ(r.underlayCommands(), 0u);
}

TEST(PartialRedraw, AFrameWithOtherQuadsOrASpoiltPictureIsDrawnWhole) {
  support::Harness h;
  addSearchPath(h.tempDir());
  const std::string file = writeImage(h.tempDir(), "w_image.png", 40, 30, true);
  auto scene = h.run();
  scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
  auto p = sprite(file, 100, 100);
  scene->addChild(p);
  h.step(2);
  Renderer& r = h.director().renderer();
  const long long whole = r.drawnPixels();
  p->setPosition(110, 100);
  h.step();
  EXPECT_LT(r.drawnPixels(), whole);
  // A quad more: the frames no longer match quad for quad.
  scene->addChild(sprite(file, 500, 500));
  h.step();
  EXPECT_EQ(r.drawnPixels(), whole);
  // The window's picture lost.
  p->setPosition(120, 100);
  h.director().invalidate();
  h.step();
  EXPECT_EQ(r.drawnPixels(), whole);
  // Off, as a test of the whole frame needs it.
  r.setPartialRedraw(false);
  p->setPosition(130, 100);
  h.step();
  EXPECT_EQ(r.drawnPixels(), whole);
  r.setPartialRedraw(true);
}

}  // namespace
