/*
 * Checks when the director swaps scenes, in what order a frame does its work, and which frames are
 * really presented. The tests drive the director through a Harness, whose step runs frames one by
 * one, and compare logs, pixels and frame counters afterwards. A frame can run its timers and
 * callbacks without being presented, so the two counters drift apart while nothing on screen
 * changes. RestingScreen supplies such a still picture, and the tests then make one change at a
 * time and count the extra frames presented.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/base/Timers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"

namespace {
using namespace engine;

// The callbacks keep a reference to log and a copy of name, so the log has to outlive the scene,
// including the exit and cleanup that come when the harness goes.
std::shared_ptr<Scene> loggingScene(const std::string& name, std::vector<std::string>& log) {
  auto s = Scene::create();
  s->setName(name);
  s->setOnEnterCallback([&log, name] { log.push_back(name + " enter"); });
  s->setOnExitCallback([&log, name] { log.push_back(name + " exit"); });
  s->setOnCleanupCallback([&log, name] { log.push_back(name + " cleanup"); });
  return s;
}

TEST(Director, ReplacementWaitsForTheFrameToEnd) {
  std::vector<std::string> log;  // outlives the harness, whose reset makes the last scene exit
  support::Harness h;
  auto a = loggingScene("a", log);
  h.run(a);
  EXPECT_EQ(h.scene(), a);  // the first scene starts at once
  // The order of adding matters: early updates first, so late shows whether the rest of the frame
  // still runs after a replacement was asked for.
  auto early = Node::create(), late = Node::create();
  a->addChild(early);
  a->addChild(late);
  early->scheduleUpdate([&](float) {
    // This scene is displaced by the next request before it starts, so no line of b appears in the
    // log, not even a cleanup.
    h.director().replaceScene(loggingScene("b", log));
    h.director().replaceScene(loggingScene("c", log));  // the last request wins
    log.push_back(std::string("asked, running ") + h.scene()->getName());
  });
  late->scheduleUpdate([&](float) { log.push_back("late still runs"); });
  // Gives up the test's own hold on the scene, so the engine alone has to keep it alive until its
  // last frame is over.
  a.reset();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "asked, running a", "late still runs", "a exit", "a cleanup",
                                           "c enter"}));
  EXPECT_EQ(h.scene()->getName(), "c");
  log.clear();
  h.step(3);
  EXPECT_TRUE(log.empty());  // the old scene's callbacks ended with it
}

TEST(Director, ReplacementBetweenFramesAndDesignSize) {
  std::vector<std::string> log;
  support::Harness h(1366, 768);
  h.run(loggingScene("a", log));
  h.director().replaceScene(loggingScene("b", log));
  // A request made between frames waits too: a stays the running scene until the next step.
  EXPECT_EQ(h.scene()->getName(), "a");
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a exit", "a cleanup", "b enter"}));
  EXPECT_FLOAT_EQ(h.director().getWinSize().height, 768.f);
  EXPECT_FLOAT_EQ(h.director().getWinSize().width, 1366.f);
  EXPECT_EQ(h.scene()->getContentSize(), h.director().getVisibleSize());
}

TEST(Director, FrameServicesRunFirstEveryFrame) {
  support::Harness h;
  auto scene = h.run();
  std::vector<std::string> log;
  int id = h.director().addFrameService([&] { log.push_back("service"); });
  scene->scheduleUpdate([&](float) { log.push_back("update"); });
  // Two frames give two pairs of service and update. After the removal one more frame adds a lone
  // update, five entries in all.
  h.step(2);
  h.director().removeFrameService(id);
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"service", "update", "service", "update", "update"}));
}

TEST(Director, ResetLeavesACleanProcess) {
  std::weak_ptr<Scene> watch;
  {
    support::Harness h;
    auto s = h.run();
    s->scheduleUpdate([](float) {});
    // The weak pointer does not keep the scene alive, so it expires only if the harness lets go of
    // everything when the block ends.
    watch = s;
  }
  EXPECT_TRUE(watch.expired());
  support::Harness h;
  EXPECT_EQ(h.scene(), nullptr);
  EXPECT_EQ(h.director().getFrameCount(), 0u);
}

// A flat image of one colour, made in memory.
std::shared_ptr<Texture> flatTexture(Color4B c, int w = 16, int h = 16) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  auto t = Texture::fromSurface(s, "flat");
  SDL_FreeSurface(s);
  return t;
}

// A screen at rest: a backdrop, a panel with a sprite and a label on it.
struct RestingScreen {
  explicit RestingScreen(support::Harness& h) : scene(h.run()) {
    scene->addChild(LayerColor::create(Color4B(20, 40, 60)));
    panel = LayerColor::create(Color4B(200, 200, 200), 300, 200);
    panel->setPosition(100, 100);
    scene->addChild(panel);
    sprite = Sprite::createWithTexture(flatTexture(Color4B(255, 0, 0)));
    // The panel's corner is at 100,100, so the sprite is centred on 150,150 and its 16 units span
    // 142 to 158. The tests read the pixel at 155,155, which lies inside it.
    sprite->setPosition(50, 50);
    panel->addChild(sprite);
    label = Label::createWithSystemFont("7 + 5", 24);
    label->setPosition(150, 150);
    panel->addChild(label);
  }
  std::shared_ptr<Scene> scene;
  std::shared_ptr<LayerColor> panel;
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Label> label;
};

TEST(DirectorPresents, AStaticSceneOnceAnActionEveryFrameAQuietTimerNever) {
  support::Harness h;
  RestingScreen screen(h);
  h.step(10);
  EXPECT_EQ(h.director().getFrameCount(), 10u);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 1u) << "a static scene is drawn once";
  EXPECT_EQ(h.pixel({155, 155}).r, 255);  // the sprite, still there after nine frames not drawn
  EXPECT_EQ(h.director().renderer().drawCalls(), 4) << "each opaque layer filled on its own, then the sprite, then the label";

  // Timers and frame callbacks keep running at every frame; when they change nothing, nothing shows.
  int ticks = 0, updates = 0;
  // The interval equals the length of one harness frame, so 20 steps give exactly 20 ticks.
  timers().schedule(1.0 / 60.0, true, [&](double) { ++ticks; });
  screen.panel->scheduleUpdate([&](float) { ++updates; });
  h.step(20);
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(updates, 20);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 1u);

  // An action moves the sprite in every one of its 30 frames, then the screen rests again.
  screen.sprite->runAction(MoveBy::create(0.5f, {60.f, 0.f}));
  // Half a second at 60 frames a second is 30 frames, and with the one presented before, the count
  // reaches 31.
  h.step(30);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 31u);
  h.step(10);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 31u);
  EXPECT_EQ(h.pixel({215, 155}).r, 255) << "the last drawn frame shows where the sprite ended";
  // The sprite moved by 60 and now spans 202 to 218, so 215 is inside it and 155 shows the grey
  // panel, whose red is 200.
  EXPECT_NE(h.pixel({155, 155}).r, 255);

  // A forever action repeats, and so do the frames it moves.
  screen.label->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
  // All 15 frames are presented, 31 + 15 = 46, although a label turned about its centre stays in
  // one place.
  h.step(15);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 46u);
}

TEST(DirectorPresents, EachKindOfChangeShowsInOneFrame) {
  struct Case {
    const char* change;
    std::function<void(RestingScreen&)> apply;
    unsigned presents;  // frames presented by the change and the four frames after it
  };
  const Case cases[] = {
      {"move", [](RestingScreen& s) { s.sprite->setPosition(51, 50); }, 1},
      {"move a parent", [](RestingScreen& s) { s.panel->setPositionY(101); }, 1},
      {"scale", [](RestingScreen& s) { s.sprite->setScale(1.5f); }, 1},
      {"rotate", [](RestingScreen& s) { s.label->setRotation(10); }, 1},
      {"anchor", [](RestingScreen& s) { s.sprite->setAnchorPoint({0, 0}); }, 1},
      {"colour", [](RestingScreen& s) { s.sprite->setColor(Color3B{0, 255, 0}); }, 1},
      {"opacity", [](RestingScreen& s) { s.panel->setOpacity(128); }, 1},
      {"cascaded opacity",
       [](RestingScreen& s) {
         // Two setters in one go still cost one presented frame, since changes are gathered until
         // the next frame is drawn.
         s.panel->setCascadeOpacityEnabled(true);
         s.panel->setOpacity(100);
       },
       1},
      {"hide", [](RestingScreen& s) { s.label->setVisible(false); }, 1},
      {"clip", [](RestingScreen& s) {
         s.panel->setContentSize({100, 100});
         s.panel->setClippingEnabled(true);
       }, 1},
      {"add a child", [](RestingScreen& s) { s.panel->addChild(LayerColor::create(Color4B(0, 0, 255), 10, 10)); }, 1},
      {"remove a child", [](RestingScreen& s) { s.sprite->removeFromParent(); }, 1},
      {"z-order", [](RestingScreen& s) { s.sprite->setLocalZOrder(5); }, 1},
      {"new text", [](RestingScreen& s) { s.label->setString("7 + 6"); }, 1},
      {"another image of the same size", [](RestingScreen& s) { s.sprite->setTexture(flatTexture(Color4B(0, 0, 255))); }, 1},
      {"new pixels in the same texture", [](RestingScreen&) { noteTextureContentsChanged(); }, 1},
      // What changes nothing on screen presents nothing.
      {"the same position again", [](RestingScreen& s) { s.sprite->setPosition(50, 50); }, 0},
      {"a hidden node moves", [](RestingScreen& s) {
         // Hiding the label accounts for the one frame. The move lasts 0.05 s, three frames, and
         // adds none because its node is not visible.
         s.label->setVisible(false);
         s.label->runAction(MoveBy::create(0.05f, {30.f, 0.f}));
       }, 1},
      {"a delay runs", [](RestingScreen& s) { s.sprite->runAction(DelayTime::create(1.f)); }, 0},
      {"a node that draws nothing is added", [](RestingScreen& s) { s.scene->addChild(Node::create()); }, 0},
      {"an invalidated frame", [](RestingScreen&) { engine::director().invalidate(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new harness for each case starts the counters from zero and keeps one change from reaching
    // the next case.
    support::Harness h;
    RestingScreen screen(h);
    // The first step presents the screen and the second must not, which proves it is at rest
    // before the change is applied.
    h.step(2);
    ASSERT_EQ(h.director().getPresentedFrameCount(), 1u);
    c.apply(screen);
    // Runs four frames beyond the one that shows the change, so a change that keeps causing
    // redraws would push the count too high.
    h.step(5);
    EXPECT_EQ(h.director().getPresentedFrameCount(), 1u + c.presents);
  }
}

TEST(DirectorPresents, AWindowUncoveredOrResizedIsDrawnAgain) {
  support::Harness h;
  DirectorOptions window;  // on SDL's dummy video driver, which the tests run with
  window.headless = false;
  window.width = 320;
  window.height = 240;
  // Sets up the harness's director a second time, now with a window in place of the offscreen
  // surface.
  ASSERT_TRUE(h.director().init(window));
  ASSERT_FALSE(h.director().isHeadless());
  RestingScreen screen(h);
  h.step(3);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 1u);
  // The picture a window shows can be lost while the scene stays the same.
  for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    // The same size the window already has, so a redraw has to come from the event and not from a
    // new layout.
    e.window.data1 = 320;
    e.window.data2 = 240;
    SDL_PushEvent(&e);
  }
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&reset);
  // All four events are waiting before the first of these frames, so they share one redraw: 1 + 1
  // = 2 over three steps.
  h.step(3);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 2u) << "one frame draws them all again";
  DirectorOptions offscreen;
  offscreen.headless = true;
  // Puts the director back to offscreen drawing, so the window does not stay in use after this
  // test.
  h.director().init(offscreen);
}

TEST(DirectorPresents, AReplacedSceneAndAResetDrawAgain) {
  support::Harness h;
  RestingScreen screen(h);
  h.step(3);
  auto next = Scene::create();
  next->addChild(LayerColor::create(Color4B(0, 128, 0)));
  h.director().replaceScene(next);
  h.step(3);
  EXPECT_EQ(h.director().getPresentedFrameCount(), 2u);
  EXPECT_EQ(h.pixel({10, 10}).g, 128);
  // A fresh process state draws its first frame even when it looks like the last one.
  h.director().reset();
  // The test's own pointer keeps next alive through the reset. The counter has started again, so
  // the 1 below is this frame alone.
  h.run(next);
  h.step();
  EXPECT_EQ(h.director().getPresentedFrameCount(), 1u);
}

}  // namespace
