// The renderer's fast paths (opaque textures copied without blending, single-colour and gradient
// rectangles, quads off the target dropped) must draw the very pixels the batched triangles draw.
// Each case builds a small scene, draws it both ways on the offscreen surface and compares every
// pixel of the two pictures.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using namespace engine;
using support::sprite;
using support::Picture;

// A w x h image whose every pixel differs from its neighbours (a sampling off by one shows), fully
// opaque, or with one column in three half transparent.
std::string writeNoise(const std::string& dir, const std::string& name, int w, int h, bool translucent) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 rgb = (static_cast<Uint32>(x * 37 + y * 11) * 2654435761u) & 0xFFFFFFu;
      const Uint32 a = translucent && x % 3 == 0 ? 0x80u : 0xFFu;
      px[y * (s->pitch / 4) + x] = (a << 24) | rgb;
    }
  return support::savePng(s, dir, name);
}

// Draws the running scene with the fast paths and without, and counts the pixels that differ.
int differingPixels(support::Harness& h, const std::string& label) {
  Renderer& r = h.director().renderer();
  // Turned and scaled quads drawn as copies have a test of their own, with its tolerance.
  r.setShapeCopies(false);
  r.setFastPaths(true);
  h.director().invalidate();
  h.director().drawFrame();
  const Picture fast = shoot(h, label + "_fast.png");
  r.setFastPaths(false);
  h.director().invalidate();
  h.director().drawFrame();
  const Picture plain = shoot(h, label + "_plain.png");
  r.setFastPaths(true);
  r.setShapeCopies(true);
  EXPECT_FALSE(fast.pixels.empty());
  EXPECT_EQ(fast.pixels.size(), plain.pixels.size());
  int differ = 0;
  for (std::size_t i = 0; i < std::min(fast.pixels.size(), plain.pixels.size()); ++i)
    differ += fast.pixels[i] != plain.pixels[i];
  return differ;
}

// Each case runs with images held by SDL and with images kept as pixman's pictures.
class FastDraw : public ::testing::TestWithParam<bool> {};

TEST_P(FastDraw, EveryKindOfQuadDrawsThePixelsOfTheBatchedTriangles) {
  const std::string opaque = "opaque.png", seeThrough = "see_through.png";
  using Build = std::function<void(Scene&)>;
  struct Case {
    const char* name;
    Build build;
  } cases[] = {
      {"opaque unscaled", [&](Scene& s) { s.addChild(sprite(opaque, 100, 100)); }},
      {"opaque on a half unit", [&](Scene& s) { s.addChild(sprite(opaque, 100.5f, 99.5f)); }},
      {"opaque scaled up", [&](Scene& s) {
         auto p = sprite(opaque, 300, 300);
         p->setScale(2.5f);
         s.addChild(p);
       }},
      {"opaque scaled down, unevenly", [&](Scene& s) {
         auto p = sprite(opaque, 300, 300);
         p->setScaleX(0.7f);
         p->setScaleY(1.3f);
         s.addChild(p);
       }},
      {"opaque flipped both ways", [&](Scene& s) {
         auto p = sprite(opaque, 200, 200);
         p->setFlippedX(true);
         s.addChild(p);
         auto q = sprite(opaque, 300, 200);
         q->setFlippedY(true);
         q->setScale(1.5f);
         s.addChild(q);
       }},
      {"opaque at half opacity over another", [&](Scene& s) {
         s.addChild(sprite(seeThrough, 210, 210));
         auto p = sprite(opaque, 200, 200);
         p->setOpacity(128);
         s.addChild(p);
       }},
      {"opaque tinted", [&](Scene& s) {
         auto p = sprite(opaque, 200, 200);
         p->setColor(Color3B{200, 120, 60});
         s.addChild(p);
       }},
      {"opaque turned", [&](Scene& s) {
         s.addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
         auto p = sprite(opaque, 400, 400);
         p->setRotation(30.f);
         p->setScale(3.f);
         s.addChild(p);
       }},
      {"translucent over opaque", [&](Scene& s) {
         s.addChild(sprite(opaque, 500, 500));
         s.addChild(sprite(seeThrough, 510, 505));
       }},
      {"single colour rectangles, one off the edge", [&](Scene& s) {
         s.addChild(LayerColor::create(Color4B(33, 76, 44, 255)));
         auto band = LayerColor::create(Color4B(14, 46, 25, 255), 1200, 434);
         band->setPosition(-100.5f, 10.25f);
         s.addChild(band);
       }},
      {"translucent colour rectangle", [&](Scene& s) {
         s.addChild(sprite(opaque, 100, 100));
         auto veil = LayerColor::create(Color4B(255, 255, 255, 100), 300, 200);
         s.addChild(veil);
       }},
      {"gradients upright and across", [&](Scene& s) {
         s.addChild(LayerGradient::create(Color4B(75, 211, 255, 255), Color4B(7, 113, 168, 255), Vec2(0.f, -1.f)));
         auto across = LayerGradient::create(Color4B(255, 236, 213, 255), Color4B(253, 194, 124, 255), Vec2(1.f, 1.f));
         across->setContentSize(Size(333, 222));
         across->setPosition(600, 400);
         s.addChild(across);
       }},
      {"translucent gradient", [&](Scene& s) {
         s.addChild(sprite(opaque, 100, 100));
         auto g = LayerGradient::create(Color4B(255, 0, 0, 200), Color4B(0, 0, 255, 40), Vec2(0.f, -1.f));
         g->setContentSize(Size(300, 300));
         s.addChild(g);
       }},
      {"quads beyond every edge", [&](Scene& s) {
         s.addChild(sprite(opaque, -25, 300));
         s.addChild(sprite(opaque, 1050, 300));
         s.addChild(sprite(opaque, 500, -20));
         s.addChild(sprite(opaque, 500, 790));
         s.addChild(sprite(opaque, 10, 10));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::Harness h;
  setTexturesAsPictures(GetParam());
    addSearchPath(h.tempDir());
    writeNoise(h.tempDir(), opaque, 40, 30, false);
    writeNoise(h.tempDir(), seeThrough, 40, 30, true);
    auto scene = h.run();
    c.build(*scene);
    h.step();
    EXPECT_EQ(differingPixels(h, "case"), 0);
  }
}

TEST_P(FastDraw, AFastQuadKeepsItsPlaceBetweenBatchedOnes) {
  // Translucent texture, opaque colour rectangle, the same texture again, an opaque texture, a
  // gradient and the translucent texture once more: each must cover the one before it.
  support::Harness h;
  setTexturesAsPictures(GetParam());
  addSearchPath(h.tempDir());
  const std::string opaque = writeNoise(h.tempDir(), "opaque.png", 40, 30, false);
  const std::string seeThrough = writeNoise(h.tempDir(), "see_through.png", 40, 30, true);
  auto scene = h.run();
  scene->addChild(sprite(seeThrough, 100, 100));
  auto block = LayerColor::create(Color4B(200, 30, 30, 255), 60, 60);
  block->setPosition(90, 90);
  scene->addChild(block);
  scene->addChild(sprite(seeThrough, 120, 120));
  scene->addChild(sprite(opaque, 125, 125));
  auto g = LayerGradient::create(Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255), Vec2(0.f, -1.f));
  g->setContentSize(Size(20, 20));
  g->setPosition(130, 130);
  scene->addChild(g);
  scene->addChild(sprite(seeThrough, 170, 170));
  h.step();
  EXPECT_EQ(differingPixels(h, "order"), 0);
  // Spots only one layer reaches, seen from the top: the red block, then the gradient's green-blue.
  const Color4B red = h.pixel({92, 145});
  EXPECT_EQ(red, Color4B(200, 30, 30, 255));
  const Color4B grad = h.pixel({134, 131});
  EXPECT_EQ(grad.r, 0);
  EXPECT_GT(grad.g + grad.b, 200);
}

TEST_P(FastDraw, OpacityOfATextureIsFoundOnUpload) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  addSearchPath(h.tempDir());
  struct Row {
    const char* file;
    bool translucent;
    bool opaque;
  } rows[] = {{"all_opaque.png", false, true}, {"some_see_through.png", true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    auto t = textureCache().addImage(writeNoise(h.tempDir(), r.file, 16, 8, r.translucent));
    ASSERT_TRUE(t);
    EXPECT_EQ(isOpaqueTexture(t->sdl()), r.opaque);
  }
  // A picture with no alpha channel at all is opaque; a colour key makes holes.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  auto plain = Texture::fromSurface(rgb);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(isOpaqueTexture(plain->sdl()));
  SDL_SetColorKey(rgb, SDL_TRUE, 0);
  auto keyed = Texture::fromSurface(rgb);
  ASSERT_TRUE(keyed);
  EXPECT_FALSE(isOpaqueTexture(keyed->sdl()));
  SDL_FreeSurface(rgb);
  EXPECT_FALSE(isOpaqueTexture(nullptr));
}

TEST_P(FastDraw, GradientTexturesAreKeptWhileDrawnAndDroppedAfter) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  auto scene = h.run();
  auto g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), Vec2(0.f, -1.f));
  g->setContentSize(Size(200, 100));
  scene->addChild(g);
  Renderer& r = h.director().renderer();
  for (int i = 0; i < 5; ++i) {
    h.director().invalidate();
    h.step();
  }
  EXPECT_EQ(r.cachedGradients(), 1);
  // A gradient that changes every frame (a fade) must not pile up textures.
  for (int i = 0; i < 300; ++i) {
    g->setStartColor(Color4B(static_cast<std::uint8_t>(i % 256), 0, 0, 255));
    h.step();
  }
  EXPECT_LE(r.cachedGradients(), 1);
  g->removeFromParent();
  for (int i = 0; i < 200; ++i) {
    h.director().invalidate();
    h.step();
  }
  EXPECT_EQ(r.cachedGradients(), 0);
}

INSTANTIATE_TEST_SUITE_P(Images, FastDraw, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Pictures" : "SdlTextures"; });

}  // namespace
