// A scene shown in a window that changed size after the scene was laid out: drawn whole and
// centred, pressed where it shows, nothing of it on the bands; the next scene laid out for the new
// window; a window asked for larger than the screen opened to fit it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/TouchListener.h"
#include "engine/render/WindowSurface.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

namespace {
using namespace engine;

// A scene that lays itself out from the visible size as it is made: a red square in its
// bottom-right corner that counts presses, and a listener on the whole scene that counts every
// press it hears.
class CornerScene : public Scene {
 public:
  static std::shared_ptr<CornerScene> create() { return createNode<CornerScene>(); }
  bool init() override {
    if (!Scene::init()) return false;
    laidOutFor = director().getVisibleSize();
    corner = LayerColor::create({255, 0, 0, 255}, 60.f, 60.f);
    corner->setPosition(laidOutFor.width - 60.f, 0.f);
    addChild(corner, 1);
    auto onCorner = TouchListener::create();
    onCorner->setSwallowTouches(true);
    onCorner->onTouchBegan = [this](const Touch&) {
      ++cornerPresses;
      return true;
    };
    corner->addTouchListener(onCorner);
    auto anywhere = TouchListener::create();
    anywhere->setHitTest(false);
    anywhere->onTouchBegan = [this](const Touch&) {
      ++scenePresses;
      return true;
    };
    addTouchListener(anywhere);
    return true;
  }

  std::shared_ptr<LayerColor> corner;
  Size laidOutFor;
  int cornerPresses = 0;
  int scenePresses = 0;
};

void tapWindow(support::Harness& h, Vec2 p) {
  h.director().postEvent(InputEvent::touch(InputEvent::Type::TouchBegan, p));
  h.step();
  h.director().postEvent(InputEvent::touch(InputEvent::Type::TouchEnded, p));
  h.step();
}

struct Resize {
  const char* name;
  int width, height;
  float scale;   // scene units to window units
  Vec2 offset;   // where the scene's origin shows
};

// A 1024x768 scene in windows of other shapes.
TEST(DirectorFit, ASceneLaidOutForAnotherWindowShowsWholeAndCentred) {
  const std::vector<Resize> cases{
      {"same shape, larger", 2048, 1536, 1.f, {0.f, 0.f}},
      {"16:9: bands left and right", 1920, 1080, 1.f, {(1920.f / 1080.f * 768.f - 1024.f) / 2.f, 0.f}},
      {"5:4: scaled down, bands above and below", 1280, 1024, 960.f / 1024.f, {0.f, (768.f - 720.f) / 2.f}},
  };
  for (const Resize& c : cases) {
    SCOPED_TRACE(c.name);
    support::Harness h(2048, 1536);
    ASSERT_TRUE(h.resize(1024, 768));
    auto s = CornerScene::create();
    h.run(s);
    h.step();
    ASSERT_TRUE(h.resize(c.width, c.height));
    // The scene keeps its layout and the director keeps telling it its own size.
    EXPECT_EQ(s->getContentSize(), Size(1024.f, 768.f));
    EXPECT_EQ(h.director().getVisibleSize(), Size(1024.f, 768.f));
    EXPECT_NEAR(h.director().sceneScale(), c.scale, 1e-4f);
    const Vec2 origin = h.director().sceneToWindow({0.f, 0.f});
    EXPECT_NEAR(origin.x, c.offset.x, 0.01f);
    EXPECT_NEAR(origin.y, c.offset.y, 0.01f);
    const Vec2 top = h.director().sceneToWindow({1024.f, 768.f});
    const Size window = h.director().getWindowSize();
    EXPECT_LE(top.x, window.width + 0.01f);
    EXPECT_LE(top.y, window.height + 0.01f);
    EXPECT_NEAR(window.width - top.x, origin.x, 0.01f) << "centred";

    // Drawn where it is said to show: the corner is red on screen, and the same point of the
    // window laid over the old layout is not.
    h.director().invalidate();
    h.step();
    EXPECT_EQ(h.pixel({1024.f - 30.f, 30.f}), Color4B(255, 0, 0, 255));
    // A press where the corner shows reaches it.
    tapWindow(h, h.onScreen({1024.f - 30.f, 30.f}));
    EXPECT_EQ(s->cornerPresses, 1);
    // The bands beside the scene are black, and a press there touches nothing.
    if (origin.x > 1.f || origin.y > 1.f) {
      const Vec2 band = origin.x > 1.f ? Vec2(origin.x / 2.f, 384.f) : Vec2(512.f, origin.y / 2.f);
      const int before = s->scenePresses;
      tapWindow(h, band);
      EXPECT_EQ(s->scenePresses, before) << "a press on the band reached the scene";
      const Color4B shown = h.pixel(h.director().windowToScene(band));
      EXPECT_EQ(shown, Color4B(0, 0, 0, 255));
    }
  }
}

TEST(DirectorFit, TheSceneMadeAfterAResizeIsLaidOutForTheNewWindow) {
  support::Harness h(1920, 1080);
  ASSERT_TRUE(h.resize(1024, 768));
  auto first = CornerScene::create();
  h.run(first);
  ASSERT_TRUE(h.resize(1920, 1080));
  // While the old scene runs, what is made for it reads its size; a scene being made reads the
  // window's, even when the old one asks in between.
  EXPECT_EQ(h.director().getVisibleSize(), Size(1024.f, 768.f));
  auto second = CornerScene::create();
  EXPECT_NEAR(second->laidOutFor.width, 1920.f / 1080.f * 768.f, 0.01f);
  EXPECT_EQ(h.director().getVisibleSize(), Size(1024.f, 768.f)) << "the making ended with create";
  h.director().replaceScene(second);
  h.step();
  EXPECT_EQ(h.scene(), second);
  EXPECT_EQ(h.director().getVisibleSize(), h.director().getWindowSize());
  EXPECT_FLOAT_EQ(h.director().sceneScale(), 1.f);
  EXPECT_EQ(h.director().sceneToWindow({10.f, 10.f}), Vec2(10.f, 10.f));
  // Its corner stands at the window's own right edge and takes a press there.
  const Size window = h.director().getWindowSize();
  tapWindow(h, {window.width - 30.f, 30.f});
  EXPECT_EQ(second->cornerPresses, 1);
}

TEST(DirectorFit, AnOffscreenFrameCannotGrowPastItsMaking) {
  support::Harness h(1024, 768);
  EXPECT_FALSE(h.resize(1280, 1024));
  EXPECT_FALSE(h.resize(0, 768));
  EXPECT_EQ(h.director().getWindowSize(), Size(1024.f, 768.f));
  EXPECT_TRUE(h.resize(800, 600));
  EXPECT_EQ(h.director().getWindowSize(), Size(1024.f, 768.f));  // the same shape
  // A picture of the frame is the frame's size.
  const std::string path = h.tempDir() + "/small.png";
  ASSERT_TRUE(h.screenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 800);
  EXPECT_EQ(shot->h, 600);
  SDL_FreeSurface(shot);
}

TEST(WindowFit, AWindowLargerThanTheScreenOpensToFitIt) {
  struct Case {
    int w, h, maxW, maxH;
    bool fits;
  };
  for (const Case& c : std::vector<Case>{{1024, 768, 1920, 1080, true},
                                         {1024, 768, 1024, 768, true},
                                         {1024, 768, 1280, 720, false},
                                         {1024, 768, 800, 1280, false},
                                         {4000, 300, 1920, 1080, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.maxW) + "x" +
                 std::to_string(c.maxH));
    const SDL_Point p = WindowSurface::fitInside(c.w, c.h, c.maxW, c.maxH);
    if (c.fits) {
      EXPECT_EQ(p.x, c.w);
      EXPECT_EQ(p.y, c.h);
      continue;
    }
    EXPECT_LE(p.x, c.maxW);
    EXPECT_LE(p.y, c.maxH);
    const double shape = static_cast<double>(c.w) / c.h;
    EXPECT_NEAR(static_cast<double>(p.x) / p.y, shape, shape * 0.01) << "the same shape";
  }
}

// On SDL's dummy video driver, which the tests run with and whose screen is its one display mode.
TEST(WindowFit, TheGameWindowOpensInsideTheScreen) {
  support::Harness h;
  DirectorOptions window;
  window.headless = false;
  window.width = 4096;
  window.height = 3072;
  ASSERT_TRUE(h.director().init(window));
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  const SDL_Point px = h.director().surface()->inputSize();
  EXPECT_LE(px.x, usable.w);
  EXPECT_LE(px.y, usable.h);
  EXPECT_NEAR(static_cast<double>(px.x) / px.y, 4.0 / 3.0, 0.02);
  DirectorOptions offscreen;
  offscreen.headless = true;
  h.director().init(offscreen);
}

}  // namespace
