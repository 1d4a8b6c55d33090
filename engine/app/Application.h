// The base of the program's application object: when made, it takes the operating system's
// enter-background and enter-foreground events from the director and becomes the current
// application; a subclass says what those events mean to the game.
#pragma once

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}

  // The application made last and not yet destroyed, or nullptr.
  static Application* current();
};

}  // namespace engine
