// Turned, tilted and scaled pictures are drawn by copying (a texture the quad was drawn into once,
// or SDL's rotated copy while the quad keeps turning) instead of as triangles. What shows must be
// the picture the triangles draw: each case builds a scene, draws it both ways on the offscreen
// surface and compares every pixel. A kept copy of a quad that cannot be turned as a rectangle is
// the triangles' own texels, so it may differ only by the rounding of the blend; one that can is
// turned by pixman, still or turning, which samples its own way: a pixel may show the neighbouring
// texel, and a few along sharp edges may differ more.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using namespace engine;
using support::sprite;
using support::channelDifference;
using support::Picture;

// A soft round picture like the game's shines and animals: colour that changes smoothly, opaque in
// the middle and fading out to fully transparent corners.
std::string writeSoft(const std::string& dir, const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const double d = std::sqrt(dx * dx + dy * dy) * 2.0;
      const auto a = static_cast<Uint32>(std::clamp(255.0 * (1.3 - d) / 0.5, 0.0, 255.0));
      const auto r = static_cast<Uint32>(120 + 120 * x / w), g = static_cast<Uint32>(60 + 150 * y / h), b = 90u;
      px[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return support::savePng(s, dir, name);
}

struct Difference {
  int drawn = 0;      // pixels either picture drew anything on (not the backdrop)
  int most = 0;       // the largest difference of one channel
  int far = 0;        // pixels whose difference is more than a small rounding
};

// Steps `frames` frames, each drawn as when something else on the screen moves.
void stepDrawn(support::Harness& h, int frames) {
  for (int i = 0; i < frames; ++i) {
    h.director().invalidate();
    h.step();
  }
}

// Draws the running scene the cheaper way and as triangles, and compares the two pictures.
Difference compare(support::Harness& h, const std::string& label, Uint32 backdrop) {
  Renderer& r = h.director().renderer();
  h.director().invalidate();
  h.director().drawFrame();
  const Picture cheap = shoot(h, label + "_cheap.png");
  r.setShapeCopies(false);
  h.director().invalidate();
  h.director().drawFrame();
  const Picture plain = shoot(h, label + "_plain.png");
  r.setShapeCopies(true);
  EXPECT_FALSE(cheap.pixels.empty());
  EXPECT_EQ(cheap.pixels.size(), plain.pixels.size());
  Difference d;
  for (std::size_t i = 0; i < std::min(cheap.pixels.size(), plain.pixels.size()); ++i) {
    if (cheap.pixels[i] == backdrop && plain.pixels[i] == backdrop) continue;
    ++d.drawn;
    const int diff = channelDifference(cheap.pixels[i], plain.pixels[i]);
    d.most = std::max(d.most, diff);
    d.far += diff > 8;
  }
  return d;
}

constexpr Uint32 kBackdrop = 0xFF1E5AA0u;  // the colour layer under every case

// Each case runs with images held by SDL and with images kept as pixman's pictures.
class ShapeCopy : public ::testing::TestWithParam<bool> {};

TEST_P(ShapeCopy, StillTurnedAndScaledQuadsCopyTheTrianglesPicture) {
  const std::string soft = "soft.png";
  struct Case {
    const char* name;
    std::function<void(Scene&)> build;
    bool turnable = true;  // turned as a rectangle, by pixman
  } cases[] = {
      {"tilted", [&](Scene& s) {
         auto p = sprite(soft, 300, 300);
         p->setRotation(12.f);
         s.addChild(p);
       }},
      {"turned and scaled, half faded", [&](Scene& s) {
         auto p = sprite(soft, 500, 400);
         p->setRotation(-37.f);
         p->setScale(1.7f);
         p->setOpacity(128);
         s.addChild(p);
       }},
      {"tilted and tinted, flipped", [&](Scene& s) {
         auto p = sprite(soft, 400, 300);
         p->setRotation(200.f);
         p->setFlippedX(true);
         p->setColor(Color3B{200, 120, 60});
         s.addChild(p);
       }, false},
      {"scaled upright, translucent", [&](Scene& s) {
         auto p = sprite(soft, 500, 380);
         p->setScaleX(2.3f);
         p->setScaleY(1.6f);
         s.addChild(p);
       }, false},
      {"sheared (turned inside a stretched parent)", [&](Scene& s) {
         auto parent = Node::create();
         parent->setPosition(500, 380);
         parent->setScaleX(1.8f);
         auto p = sprite(soft, 0, 0);
         p->setRotation(30.f);
         parent->addChild(p);
         s.addChild(parent);
       }, false},
      {"partly off the screen, over another", [&](Scene& s) {
         s.addChild(sprite(soft, 60, 60));
         auto p = sprite(soft, 20, 40);
         p->setRotation(25.f);
         p->setScale(1.5f);
         s.addChild(p);
       }},
      {"inside a clipping node", [&](Scene& s) {
         auto box = Node::create();
         box->setContentSize(Size(200, 150));
         box->setPosition(300, 300);
         box->setClippingEnabled(true);
         auto p = sprite(soft, 100, 75);
         p->setRotation(45.f);
         p->setScale(2.f);
         box->addChild(p);
         s.addChild(box);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::Harness h;
  setTexturesAsPictures(GetParam());
    addSearchPath(h.tempDir());
    writeSoft(h.tempDir(), soft, 120, 90);
    auto scene = h.run();
    scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
    c.build(*scene);
    h.step(3);
    const Difference d = compare(h, "still", kBackdrop);
    EXPECT_GT(d.drawn, 2000);
    if (c.turnable) {
      // Sampled by pixman: a pixel may show the neighbouring texel.
      EXPECT_LE(d.far, d.drawn / 20) << "most " << d.most;
    } else {
      // The same texels, blended by a copy instead of by the triangles.
      EXPECT_LE(d.most, 3);
    }
    EXPECT_GE(h.director().renderer().cachedShapes(), 1);
  }
}

// Most of what the game draws is pictures upright at their own size, recorded as batches of
// triangles: SDL's software renderer copies them instead, which must show the very same pixels,
// tinted, faded, cut by a clip or the screen's edge, and between quads of the batch that stay
// triangles (mirrored, scaled small).
TEST_P(ShapeCopy, UprightPicturesAtTheirSizeAreCopiedAsTheirTrianglesDraw) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  addSearchPath(h.tempDir());
  const std::string soft = writeSoft(h.tempDir(), "upright.png", 60, 40);
  auto scene = h.run();
  scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
  scene->addChild(sprite(soft, 100, 100));
  auto tinted = sprite(soft, 180, 100);
  tinted->setColor(Color3B{200, 120, 60});
  scene->addChild(tinted);
  auto faded = sprite(soft, 260, 100);
  faded->setOpacity(90);
  scene->addChild(faded);
  auto mirrored = sprite(soft, 340, 100);
  mirrored->setFlippedX(true);
  scene->addChild(mirrored);
  auto small = sprite(soft, 420, 100);
  small->setScale(0.5f);
  scene->addChild(small);
  scene->addChild(sprite(soft, 500, 100));
  scene->addChild(sprite(soft, 10, 300));  // half off the left edge
  auto box = Node::create();
  box->setContentSize(Size(50, 30));
  box->setPosition(600, 300);
  box->setClippingEnabled(true);
  box->addChild(sprite(soft, 20, 10));
  scene->addChild(box);
  h.step(2);
  const Difference d = compare(h, "upright", kBackdrop);
  EXPECT_GT(d.drawn, 8000);
  EXPECT_LE(d.most, 3);
}

// A frame that starts with an opaque picture over the whole screen (a run's sky) is not cleared
// first: nothing of the frame before may show through it, and a picture that leaves a strip
// uncovered still gets the strip cleared.
TEST_P(ShapeCopy, OnlyAFrameCoveredByItsFirstPictureGoesUncleared) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "covering the screen" : "a strip left at the right");
    support::Harness h;
  setTexturesAsPictures(GetParam());
    addSearchPath(h.tempDir());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF2080C0u);
    ASSERT_EQ(IMG_SavePNG(s, (h.tempDir() + "/sky.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto scene = h.run();
    auto bright = LayerColor::create(Color4B(250, 240, 10, 255));
    scene->addChild(bright);
    stepDrawn(h, 1);
    bright->removeFromParent();
    auto sky = Sprite::create("sky.png");
    sky->setAnchorPoint(Vec2(0.f, 0.f));
    const Size screen = h.director().getVisibleSize();
    sky->setScaleX((whole ? screen.width : screen.width - 40.f) / 64.f);
    sky->setScaleY(screen.height / 48.f);
    scene->addChild(sky);
    stepDrawn(h, 3);
    const Color4B middle = h.pixel(Vec2(screen.width / 2.f, screen.height / 2.f));
    EXPECT_EQ(middle, Color4B(0x20, 0x80, 0xC0, 255));
    const Color4B right = h.pixel(Vec2(screen.width - 5.f, screen.height / 2.f));
    EXPECT_EQ(right, whole ? Color4B(0x20, 0x80, 0xC0, 255) : Color4B(0, 0, 0, 255));
  }
}

TEST_P(ShapeCopy, AQuadTurningEveryFrameLooksAsItsTriangles) {
  struct Case {
    const char* name;
    float scale;
    bool flip;
    std::uint8_t opacity;
  } cases[] = {{"plain", 1.f, false, 255}, {"scaled and faded", 2.2f, false, 150}, {"flipped", 1.3f, true, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::Harness h;
  setTexturesAsPictures(GetParam());
    addSearchPath(h.tempDir());
    auto scene = h.run();
    scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
    auto p = sprite(writeSoft(h.tempDir(), "turning.png", 150, 150), 512, 384);
    p->setScale(c.scale);
    p->setFlippedY(c.flip);
    p->setOpacity(c.opacity);
    scene->addChild(p);
    for (int frame = 0; frame < 8; ++frame) {
      SCOPED_TRACE(frame);
      p->setRotation(static_cast<float>(frame) * 13.7f + 3.f);
      h.step();
      p->setRotation(static_cast<float>(frame) * 13.7f + 9.f);
      const Difference d = compare(h, "turning", kBackdrop);
      // Never kept: it changes every frame.
      EXPECT_EQ(h.director().renderer().cachedShapes(), 0);
      EXPECT_GT(d.drawn, 10000);
      // Sampled by another rasteriser: edge pixels may fall on the neighbouring texel.
      EXPECT_LE(d.far, d.drawn / 50) << "most " << d.most;
    }
  }
}

TEST_P(ShapeCopy, KeptTexturesAreBoundedAndGoWithTheirQuads) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  addSearchPath(h.tempDir());
  const std::string soft = writeSoft(h.tempDir(), "kept.png", 100, 100);
  auto scene = h.run();
  Renderer& r = h.director().renderer();
  // Many tilted pictures, each drawn still: the cache stays within its count and bytes.
  std::vector<std::shared_ptr<Sprite>> many;
  for (int i = 0; i < 120; ++i) {
    auto p = sprite(soft, static_cast<float>(40 + (i % 12) * 80), static_cast<float>(60 + (i / 12) * 70));
    p->setRotation(static_cast<float>(i) * 2.9f + 1.f);
    p->setScale(1.f + static_cast<float>(i % 5) * 0.4f);
    scene->addChild(p);
    many.push_back(p);
  }
  stepDrawn(h, 4);
  EXPECT_GT(r.cachedShapes(), 10);
  EXPECT_LE(r.cachedShapes(), 96);
  EXPECT_LE(r.cachedShapeBytes(), std::size_t{16} << 20);
  // A picture moving without turning keeps its one texture.
  for (auto& p : many) p->removeFromParent();
  auto mover = sprite(soft, 200, 200);
  mover->setRotation(20.f);
  scene->addChild(mover);
  for (int i = 0; i < 100; ++i) {
    mover->setPosition(200.f + static_cast<float>(i) * 3.f, 200.f);
    h.step();
  }
  // The 120 went after they stopped being drawn; the mover's one shape is left.
  EXPECT_EQ(r.cachedShapes(), 1);
  mover->removeFromParent();
  stepDrawn(h, 100);
  EXPECT_EQ(r.cachedShapes(), 0);
}

// An animal at rest on the title: tilted, bobbing up and down by fractions of a pixel a frame. Its
// shape stays one shape wherever it stands, so one copy serves every frame, and it shows as the
// triangles would.
TEST_P(ShapeCopy, APictureBobbingByFractionsOfAPixelKeepsOneCopy) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  addSearchPath(h.tempDir());
  auto scene = h.run();
  scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
  auto p = sprite(writeSoft(h.tempDir(), "bob.png", 170, 200), 400.37f, 300.f);
  p->setRotation(-7.5f);
  scene->addChild(p);
  for (int frame = 0; frame < 90; ++frame) {
    p->setPositionY(300.f + 15.f * std::sin(static_cast<float>(frame) * 0.17f) + 0.29f);
    h.step();
  }
  EXPECT_EQ(h.director().renderer().cachedShapes(), 1);
  const Difference d = compare(h, "bobbing", kBackdrop);
  EXPECT_GT(d.drawn, 10000);
  EXPECT_LE(d.far, d.drawn / 50) << "most " << d.most;
}

// A running scene of the backdrop colour with a soft square picture in its middle.
std::shared_ptr<Sprite> softOnBackdrop(support::Harness& h, const std::string& name, int size) {
  addSearchPath(h.tempDir());
  auto scene = h.run();
  scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
  auto p = sprite(writeSoft(h.tempDir(), name, size, size), 512, 384);
  scene->addChild(p);
  return p;
}

int mostDifference(const Picture& a, const Picture& b) {
  int most = 0;
  for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i)
    most = std::max(most, channelDifference(a.pixels[i], b.pixels[i]));
  return a.pixels.size() == b.pixels.size() ? most : 255;
}

// A quad that stops turning is kept as the picture it showed while it turned: nothing of it changes
// the moment its copy is kept.
TEST_P(ShapeCopy, AQuadThatStopsTurningLooksAsItDidTurning) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  auto p = softOnBackdrop(h, "stops.png", 150);
  for (int frame = 0; frame < 5; ++frame) {
    p->setRotation(static_cast<float>(frame) * 7.f);
    h.step();
  }
  const Picture turning = shoot(h, "turning.png");
  EXPECT_EQ(h.director().renderer().cachedShapes(), 0);
  // Other things on the screen go on moving: each frame is drawn.
  stepDrawn(h, 3);
  EXPECT_EQ(h.director().renderer().cachedShapes(), 1);
  stepDrawn(h, 1);
  EXPECT_LE(mostDifference(turning, shoot(h, "stopped.png")), 3);
}

// A glow turned in steps (the title's shine: 2 degrees every third frame) is turned by pixman from
// one upright picture of it, kept from the first frame of each step, and the copy of the step before
// goes at once: one copy at a time.
TEST_P(ShapeCopy, ATurnTakenInStepsKeepsOneCopyAtATime) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  auto p = softOnBackdrop(h, "steps.png", 200);
  Renderer& r = h.director().renderer();
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    p->setRotation(1.f + static_cast<float>(step) * 2.f);
    // Other things on the screen go on moving: each frame is drawn.
    stepDrawn(h, 1);
    // Kept from the frame it starts (once a step stood before it), and the step before is gone.
    // An image kept as a picture is turned from itself; an SDL texture from one upright copy.
    const int sources = texturesAsPictures() ? 0 : 1;
    EXPECT_EQ(r.cachedShapes(), step == 0 ? 0 : 1);
    EXPECT_EQ(r.turnSources(), sources);
    stepDrawn(h, 2);
    EXPECT_EQ(r.cachedShapes(), 1);
    EXPECT_EQ(r.turnSources(), sources);
  }
  const Difference d = compare(h, "steps", kBackdrop);
  EXPECT_LE(d.far, d.drawn / 50) << "most " << d.most;
}

TEST_P(ShapeCopy, AReplacedSceneGivesBackItsKeptShapes) {
  support::Harness h;
  setTexturesAsPictures(GetParam());
  addSearchPath(h.tempDir());
  const std::string first = writeSoft(h.tempDir(), "first_scene.png", 64, 64);
  auto scene = h.run();
  auto p = sprite(first, 300, 300);
  p->setRotation(10.f);
  scene->addChild(p);
  p.reset();
  stepDrawn(h, 3);
  EXPECT_EQ(h.director().renderer().cachedShapes(), 1);
  scene.reset();
  auto next = Scene::create();
  next->addChild(sprite(first, 200, 200));
  h.director().replaceScene(next);
  next.reset();
  h.step();
  EXPECT_EQ(h.director().renderer().cachedShapes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Images, ShapeCopy, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Pictures" : "SdlTextures"; });

}  // namespace
