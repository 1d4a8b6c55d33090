/*
 * Maps output paths to jobs, fills the map through add and works it off with threads that share
 * one atomic index. A picture becomes a job that draws on a canvas, checks cairo's state and
 * saves. Jobs have to be added before a run, since the work list is fixed when the run starts.
 */
#include "Registry.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

#include "Manifest.h"

namespace resgen {

void Registry::add(const std::string& path, std::function<void(const std::string&)> run) {
  if (!jobs_.emplace(path, std::move(run)).second) throw std::logic_error("two jobs write " + path);
}

void Registry::image(const std::string& path, int w, int h, DrawFn draw) {
  add(path, [w, h, draw](const std::string& full) {
    Canvas c(w, h);
    draw(c.cr(), w, h);
    // Cairo keeps its first error, so one check after the drawing is enough, and throwing here
    // stops a failed picture from being saved.
    if (cairo_status(c.cr()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(c.cr())));
    c.save(full);
  });
}

std::vector<std::string> Registry::checkAgainstManifest() const {
  std::vector<std::string> problems;
  std::set<std::string> listed;
  for (const auto& e : manifest()) {
    if (!listed.insert(e.path).second) problems.push_back("listed twice: " + e.path);
    if (!jobs_.count(e.path)) problems.push_back("listed but not generated: " + e.path);
  }
  for (const auto& [path, job] : jobs_)
    if (!listed.count(path)) problems.push_back("generated but not listed: " + path);
  return problems;
}

// An empty prefix compares zero characters and so matches every path.
int Registry::run(int threads) { return runMatching("", threads); }

int Registry::runMatching(const std::string& prefix, int threads) {
  std::vector<const std::pair<const std::string, std::function<void(const std::string&)>>*> list;
  for (const auto& j : jobs_) {
    if (j.first.compare(0, prefix.size(), prefix) != 0) continue;
    list.push_back(&j);
    std::filesystem::create_directories(std::filesystem::path(out_ + "/" + j.first).parent_path());
  }
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logMutex;
  auto worker = [&] {
    // next++ yields the old value, so no two workers take the same index; the loop ends once it
    // reaches the list size.
    for (size_t i; (i = next++) < list.size();) {
      const auto& [path, job] = *list[i];
      try {
        job(out_ + "/" + path);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "resgen: %s: %s\n", path.c_str(), e.what());
        ++failures;
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  return failures;
}

}  // namespace resgen
