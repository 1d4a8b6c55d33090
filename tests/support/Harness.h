// Drives the engine as a player would, without a display: a director on the offscreen renderer, a
// virtual clock moved 1000/60 ms per frame and a seeded random generator. Tests step frames, tap or
// drag at design points or on nodes found by name, press keys, send the app to the background and
// back, and keep PNGs of frames. Making a Harness resets the process state (scene, timers, frame
// callbacks, actions, listeners, caches, search paths); destroying it resets again.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace support {

class Harness {
 public:
  explicit Harness(int width = 1024, int height = 768, std::uint64_t seed = 1);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Director& director() { return engine::director(); }
  engine::ManualClock& clock() { return *clock_; }

  // Runs a fresh empty scene (or the one given) at once and returns it.
  std::shared_ptr<engine::Scene> run(std::shared_ptr<engine::Scene> scene = nullptr);
  std::shared_ptr<engine::Scene> scene() const { return engine::director().getRunningScene(); }
  // Whole frames, each advancing the clock by 1000/60 ms.
  void step(int frames = 1);
  // Searches the running scene by name (depth-first).
  std::shared_ptr<engine::Node> find(const std::string& name) const;
  // The centre of a node in design units.
  static engine::Vec2 centreOf(const engine::Node& node);

  // Resizes the offscreen frame as a window resize would (at most the size the harness was made
  // with) and steps one frame, so the director has taken the new size.
  bool resize(int width, int height);
  // Where a point of the running scene shows on screen (what a finger touches to reach it).
  static engine::Vec2 onScreen(engine::Vec2 scenePoint) { return engine::director().sceneToWindow(scenePoint); }

  // Press, hold and release, one frame each, at points of the screen in design units (the same as
  // the scene's while the scene fills the window it was laid out for).
  void press(engine::Vec2 p);
  void move(engine::Vec2 p);
  void release(engine::Vec2 p);
  void tap(engine::Vec2 p);
  // Taps where the centre of the named node shows; false when no such node is on the scene.
  bool tapNode(const std::string& name);
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5);
  void pressKey(SDL_Keycode key);
  void back() { pressKey(SDLK_ESCAPE); }
  void background();
  void foreground();

  // Writes the last drawn frame (steps one frame first when none was drawn).
  bool screenshot(const std::string& path);
  engine::Color4B pixel(engine::Vec2 p) const { return engine::director().readPixel(p); }
  // A temporary folder of this harness, removed with it.
  const std::string& tempDir();

 private:
  void resetProcessState();
  std::shared_ptr<engine::ManualClock> clock_;
  double startMs_ = 0.0;
  double startWall_ = 0.0;
  long long frames_ = 0;
  std::optional<testsupport::TempDir> temp_;
  std::string tempPath_;
};

}  // namespace support
