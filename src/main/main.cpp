// The program's entry: installs the first uncaught-error hook, loads the application (display,
// core start-up), makes `MyApp`, runs it and steps frames until the window closes. With
// ZOLVI_HEADLESS=1 it draws offscreen and takes `--frames N` and `--shot FILE.png` to step a fixed
// number of frames and keep a picture of the last one.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "app/MyApp.h"
#include "core/CoreInit.h"
#include "engine/app/Director.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "main/Usage.h"  // generated from usage.txt

namespace {

// `--frames N` also ends a window after N frames. The game works in its own folder (where res/
// is), wherever it was started from; paths given on the command line are the caller's.

// The folder of the running program, where its res/ lies.
std::filesystem::path programFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  engine::setErrorHook(core::firstErrorHook);

  const bool headless = engine::DirectorOptions::fromEnvironment().headless;
  long frames = headless ? 1 : 0;  // 0: a window runs until it is closed
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsageText;  // src/main/usage.txt, which ./run.sh prints unbuilt
      return 0;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end || frames < 0) {
        engine::printError("--frames wants a whole number, not '{}'", argv[i]);
        return 2;
      }
    } else if (a == "--shot" && i + 1 < argc) {
      std::error_code ec;
      shot = std::filesystem::absolute(argv[++i], ec).string();
      if (ec) shot = argv[i];
    } else {
      engine::printError("unknown argument '{}' (see --help)", a);
      return 2;
    }
  }
  // Resources are found through paths relative to the program's folder.
  const std::filesystem::path home = programFolder();
  std::error_code ec;
  if (!home.empty() && std::filesystem::is_directory(home / "res", ec) && chdir(home.c_str()) != 0)
    engine::printError("cannot work in {}; resources are looked for where the game was started", home.string());

  // With no display SDL falls back to drawing the window offscreen, where the game would run for
  // ever unseen. A driver named in SDL_VIDEODRIVER is the user's choice.
  const auto named = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!headless && !named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) {
    engine::printError("there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set) to open the window on; "
                       "ZOLVI_HEADLESS=1 draws offscreen");
    return 1;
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
    director.mainLoop(static_cast<unsigned long long>(frames));
  }
  director.shutdown();
  return status;
}
