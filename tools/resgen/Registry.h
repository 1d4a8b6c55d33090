#pragma once
// Collects the generator's jobs (one per output file) from the art, sound and film modules, checks
// them against the manifest, and runs them on a few threads into the output folder.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Draw.h"

namespace resgen {

using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

class Registry {
 public:
  explicit Registry(std::string outDir) : out_(std::move(outDir)) {}

  // A job that writes the file `path` (relative to the output folder) given its full path.
  void add(const std::string& path, std::function<void(const std::string& full)> run);
  // An image of w x h drawn by `draw` (PNG, or JPEG for a ".jpg" name).
  void image(const std::string& path, int w, int h, DrawFn draw);

  const std::string& outDir() const { return out_; }
  bool has(const std::string& path) const { return jobs_.count(path) != 0; }

  // Compares the jobs with the manifest; returns the problems found (empty when they agree).
  std::vector<std::string> checkAgainstManifest() const;
  // Runs every job on `threads` threads; returns the number of failures (each is logged).
  int run(int threads);
  // The same for the jobs whose path starts with `prefix` (for working on one group of art).
  int runMatching(const std::string& prefix, int threads);

 private:
  std::string out_;
  std::map<std::string, std::function<void(const std::string&)>> jobs_;
};

// The art, sound and film modules each add their jobs.
void addGlyphs(Registry& r);
void addUi(Registry& r);
void addMaps(Registry& r);
void addScenes(Registry& r);
void addCharacters(Registry& r);
void addEffects(Registry& r);
void addSounds(Registry& r);
void addFilms(Registry& r);
void addFonts(Registry& r, const std::string& fontFile);

}  // namespace resgen
