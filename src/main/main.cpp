// The program's entry: opens the window (or, with ZOLVI_HEADLESS=1, an offscreen surface), runs the
// first scene and steps frames until the window closes. Headless runs take `--frames N` and
// `--shot FILE.png` to step a fixed number of frames and keep a picture of the last one.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
  engine::DirectorOptions options = engine::DirectorOptions::fromEnvironment();
  long frames = 1;
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || frames < 0) {
        engine::printError("--frames wants a whole number, not '{}'", argv[i]);
        return 2;
      }
    } else if (a == "--shot" && i + 1 < argc) {
      shot = argv[++i];
    } else {
      engine::printError("unknown argument '{}' (use --frames N --shot FILE.png with ZOLVI_HEADLESS=1)", a);
      return 2;
    }
  }

  engine::Director& director = engine::director();
  if (!director.init(options)) return 1;
  director.runWithScene(engine::Scene::create());

  int status = 0;
  if (options.headless) {
    for (long i = 0; i < frames; ++i) director.step();
    if (!shot.empty() && !director.saveScreenshot(shot)) status = 1;
  } else {
    if (!shot.empty()) engine::printInfo("--shot is for headless runs (ZOLVI_HEADLESS=1); ignored");
    director.mainLoop();
  }
  director.shutdown();
  SDL_Quit();
  return status;
}
