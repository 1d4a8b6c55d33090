// The game's application object: made once by the entry point after the core has started, it
// turns the operating system's background and foreground events into the bus messages
// `onEnterBackground` and `onEnterForeground`, and `run` hands over to the game layer.
#pragma once

#include "engine/app/Application.h"

namespace app {

class MyApp : public engine::Application {
 public:
  // Adds "res/" to the resource search paths and loads the game layer ("zolvi.init"), which shows
  // the first scene.
  void run();
  void onEnterBackground() override;
  void onEnterForeground() override;
};

// Loads what the application stands on, in order: the configuration, the platform's display
// (which fixes the design space) and the core's start-up. False when no display could be opened.
bool loadMyApp(bool headless);

}  // namespace app
