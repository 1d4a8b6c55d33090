/*
 * Runs the process-wide engine objects for a test, one frame at a time. Input helpers post an
 * event to the director and then step a frame, so the event's effects can be checked as soon as
 * the call returns. Since the director, timers and caches are shared by the whole process, two
 * harnesses alive at once would disturb each other.
 */
#include "support/Harness.h"

#include <cstdlib>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/video/FilmPlayer.h"
#include "engine/base/Random.h"
#include "engine/base/Timers.h"
#include "engine/input/InputEvent.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace support {
using engine::InputEvent;

// The clock's first readings become the base from which step() computes each frame's time. Seeding
// comes last, so nothing done during the reset can use up numbers of the seeded sequence.
Harness::Harness(int width, int height, std::uint64_t seed) : clock_(std::make_shared<engine::ManualClock>()) {
  engine::DirectorOptions o;
  o.headless = true;
  o.width = width;
  o.height = height;
  engine::director().init(o);
  resetProcessState();
  engine::setClock(clock_);
  startMs_ = clock_->processMs();
  startWall_ = clock_->wallSeconds();
  engine::random().seed(seed);
}

// The reset runs while the test clock is still set; the clock and the temporary folder are members
// and go after this body.
Harness::~Harness() {
  resetProcessState();
  engine::setClock(nullptr);
}

void Harness::resetProcessState() {
  engine::director().reset();
  engine::timers().clear();
  engine::textureCache().removeAllTextures();
  engine::resetSearchPaths();
  engine::armatureDataManager().clear();
  engine::FilmPlayer::setFactory({});
}

std::shared_ptr<engine::Scene> Harness::run(std::shared_ptr<engine::Scene> s) {
  if (!s) s = engine::Scene::create();
  engine::director().runWithScene(s);
  return engine::director().getRunningScene();
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Exact readings rather than a sum of steps, whose rounding noise would feed every reseed
    // the same few values.
    // A test may have moved the clock itself: that move joins the base.
    startMs_ += clock_->processMs() - (startMs_ + static_cast<double>(frames_) * 1000.0 / 60.0);
    startWall_ += clock_->wallSeconds() - (startWall_ + static_cast<double>(frames_) / 60.0);
    ++frames_;
    clock_->setProcessMs(startMs_ + static_cast<double>(frames_) * 1000.0 / 60.0);
    clock_->setWallSeconds(startWall_ + static_cast<double>(frames_) / 60.0);
    // The clock is moved first, so the director's frame already sees the new time.
    engine::director().step();
  }
}

std::shared_ptr<engine::Node> Harness::find(const std::string& name) const {
  auto s = scene();
  if (!s) return nullptr;
  if (s->getName() == name) return s;
  return s->findChildByName(name);
}

// Half the content size is a point in the node's own coordinates, (100, 50) for a node of 200 by
// 100; the conversion then applies the transforms above it.
engine::Vec2 Harness::centreOf(const engine::Node& node) {
  const auto& s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2.f, s.height / 2.f});
}

void Harness::press(engine::Vec2 p) {
  engine::director().postEvent(InputEvent::touch(InputEvent::Type::TouchBegan, p));
  step();
}
void Harness::move(engine::Vec2 p) {
  engine::director().postEvent(InputEvent::touch(InputEvent::Type::TouchMoved, p));
  step();
}
void Harness::release(engine::Vec2 p) {
  engine::director().postEvent(InputEvent::touch(InputEvent::Type::TouchEnded, p));
  step();
}
void Harness::tap(engine::Vec2 p) {
  press(p);
  release(p);
}

// The point is worked out once, before the press, so a node that moves in that frame is still
// released at its old place. True means the tap was sent, not that anything answered it.
bool Harness::tapNode(const std::string& name) {
  engine::Vec2 at;
  {
    auto n = find(name);
    if (!n) return false;
    at = onScreen(centreOf(*n));
  }
  // A finger holds nothing: a button whose press replaces the scene goes with its scene.
  tap(at);
  return true;
}

bool Harness::resize(int width, int height) {
  if (!engine::director().resizeSurface(width, height)) return false;
  step();
  return true;
}

// From (0, 0) to (100, 0) in 5 steps the moves land on 20, 40, 60, 80 and 100, so the last is
// already at the end point before the release. That takes 7 frames.
void Harness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  press(from);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  release(to);
}

void Harness::pressKey(SDL_Keycode key) {
  engine::director().postEvent(InputEvent::keyPress(key));
  step();
}

void Harness::background() {
  engine::director().postEvent(InputEvent::app(InputEvent::Type::EnterBackground));
  step();
}

void Harness::foreground() {
  engine::director().postEvent(InputEvent::app(InputEvent::Type::EnterForeground));
  step();
}

bool Harness::screenshot(const std::string& path) {
  if (engine::director().getFrameCount() == 0) step();
  return engine::director().saveScreenshot(path);
}

// The folder is made on the first call, and later calls return the same path.
const std::string& Harness::tempDir() {
  if (!temp_) {
    temp_.emplace();
    tempPath_ = temp_->str();
  }
  return tempPath_;
}

}  // namespace support
