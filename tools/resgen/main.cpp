// The stand-in resource generator: draws every image, writes every armature, synthesises every
// sound and film the game loads, copies the fonts, and checks the result against the manifest.
//
//   resgen --out DIR --font FILE [--sheet FILE] [--stamp FILE] [--only PREFIX] [--threads N]

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "ContactSheet.h"
#include "Draw.h"
#include "Manifest.h"
#include "Registry.h"

// Exit codes: 2 for an unknown option or a missing --out or --font, 1 for a failed registration,
// manifest check, run or contact sheet, and 0 otherwise.
int main(int argc, char** argv) {
  std::string out, font, sheet, stamp, only;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  // The cap of 6 limits only the default taken from the hardware; --threads is read later and may
  // go above it.
  if (threads > 6) threads = 6;
  // Options are read as name and value pairs, and the i + 1 bound keeps the value inside argv. For
  // --threads, atoi turns text that is not a number into 0, which max raises to 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--out") out = v;
    else if (k == "--font") font = v;
    else if (k == "--sheet") sheet = v;
    else if (k == "--stamp") stamp = v;
    else if (k == "--only") only = v;
    else if (k == "--threads") threads = std::max(1, std::atoi(v.c_str()));
    else {
      std::fprintf(stderr, "resgen: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (out.empty() || font.empty()) {
    std::fprintf(stderr, "usage: resgen --out DIR --font FILE [--sheet FILE] [--stamp FILE] [--only PREFIX]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  resgen::setFontFiles(font, font);

  resgen::Registry all(out);
  try {
    resgen::addGlyphs(all);
    resgen::addUi(all);
    resgen::addMaps(all);
    resgen::addScenes(all);
    resgen::addCharacters(all);
    resgen::addEffects(all);
    resgen::addSounds(all);
    resgen::addFilms(all);
    resgen::addFonts(all, font);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "resgen: %s\n", e.what());
    return 1;
  }
  // The check needs every add call above to have finished, and it comes before the run so that a
  // mismatch ends a full build early. With --only, the problems are still printed but do not stop
  // the run.
  const auto problems = all.checkAgainstManifest();
  for (const auto& p : problems) std::fprintf(stderr, "resgen: %s\n", p.c_str());
  if (!problems.empty() && only.empty()) return 1;

  int failures = 0;
  if (only.empty()) {
    failures = all.run(threads);
  } else {
    failures = all.runMatching(only, threads);
  }
  // The sheet is skipped after any failure. An exception while writing it counts as a failure too,
  // so it also prevents the stamp.
  if (!sheet.empty() && failures == 0) {
    try {
      resgen::writeContactSheet(out, sheet);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "resgen: contact sheet: %s\n", e.what());
      ++failures;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("resgen: %zu files in %.1f s on %d threads%s\n", resgen::manifest().size(), secs, threads,
              failures ? ", with failures" : "");
  if (failures) return 1;
  // The stamp is written only after a full run without failures; a run limited by --only leaves it
  // untouched, since it covers just part of the output.
  if (!stamp.empty() && only.empty()) {
    std::ofstream f(stamp);
    f << resgen::manifest().size() << " files\n";
  }
  return 0;
}
