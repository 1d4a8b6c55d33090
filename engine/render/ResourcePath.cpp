/*
 * Keeps one process-wide list of folders and finds a file by trying them in order. Results are not
 * cached, so an edit to the list counts from the next lookup.
 */
#include "engine/render/ResourcePath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
const std::vector<std::string> kDefault{"res/"};

bool isFile(const fs::path& p) {
  std::error_code ec;
  // With an error code, a missing or unreadable path gives false instead of throwing.
  return fs::is_regular_file(p, ec);
}

const fs::path& exeDir() {
  // Worked out once; empty when the link cannot be read, and resolveResource then skips this
  // directory.
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
  }();
  return dir;
}
}  // namespace

std::vector<std::string>& searchPaths() {
  static std::vector<std::string> paths = kDefault;
  return paths;
}

void setSearchPaths(std::vector<std::string> paths) { searchPaths() = std::move(paths); }

void addSearchPath(const std::string& path, bool front) {
  auto& list = searchPaths();
  // A listed path keeps its place, even when front is true.
  if (std::find(list.begin(), list.end(), path) != list.end()) return;
  if (front)
    list.insert(list.begin(), path);
  else
    list.push_back(path);
}

void removeSearchPath(const std::string& path) {
  auto& list = searchPaths();
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
}

void resetSearchPaths() { searchPaths() = kDefault; }

std::string resolveResource(const std::string& relative) {
  if (relative.empty()) return {};
  fs::path rel(relative);
  if (rel.is_absolute()) return isFile(rel) ? relative : std::string();
  for (const auto& base : searchPaths()) {
    fs::path b(base);
    if (isFile(b / rel)) return (b / rel).string();
    // For "res/" and "a.png" this tries res/a.png beside the executable. An absolute base would
    // replace exeDir() in the join and repeat the test above.
    if (!b.is_absolute() && !exeDir().empty() && isFile(exeDir() / b / rel)) return (exeDir() / b / rel).string();
  }
  if (isFile(rel)) return relative;
  return {};
}

}  // namespace engine
