// The program's entry: installs the first uncaught-error hook, loads the application (display,
// core start-up), makes `MyApp`, runs it and steps frames until the window closes. With
// ZOLVI_HEADLESS=1 it draws offscreen and takes `--frames N` and `--shot FILE.png` to step a fixed
// number of frames and keep a picture of the last one.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/MyApp.h"
#include "core/CoreInit.h"
#include "engine/app/Director.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

int main(int argc, char** argv) {
  engine::setErrorHook(core::firstErrorHook);

  const bool headless = engine::DirectorOptions::fromEnvironment().headless;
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

  // Two games on one data folder would save over each other's record.
  if (!engine::fileUtils().lockWritableFolder()) return 3;

  bool opened = false;
  engine::guarded("start-up", [&] { opened = app::loadMyApp(headless); });
  if (!opened) return 1;
  app::MyApp myApp;
  engine::guarded("start-up", [&] { myApp.run(); });

  engine::Director& director = engine::director();
  int status = 0;
  if (headless) {
    for (long i = 0; i < frames; ++i) director.step();
    if (!shot.empty() && !director.saveScreenshot(shot)) status = 1;
  } else {
    if (!shot.empty()) engine::printInfo("--shot is for headless runs (ZOLVI_HEADLESS=1); ignored");
    director.mainLoop();
  }
  director.shutdown();
  return status;
}
