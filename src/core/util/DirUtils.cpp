/*
 * Creates, empties and measures folder trees, using the error-code forms of the filesystem calls
 * so that a failed call does not throw.
 */
#include "core/util/DirUtils.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace core::os {

namespace fs = std::filesystem;

bool mkdir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks whether the folder is there now, because create_directories returns false for one that
  // already existed.
  return !ec && fs::is_directory(path, ec);
}

void rmdir(const std::string& path) {
  engine::print("os.rmdir:{}", path);
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return;
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // A separate code per entry keeps a file that cannot be removed from ending the walk, which
    // stops on `ec`.
    std::error_code e2;
    if (it->is_regular_file(e2) || it->is_symlink(e2)) fs::remove(it->path(), e2);
  }
}

std::uintmax_t getDirSize(const std::string& path) {
  engine::print("os.getDirSize:{}", path);
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    engine::print("未找到文件夹:{}", path);
    return 0;
  }
  std::uintmax_t total = 0;
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code e2;
    if (it->is_regular_file(e2)) total += it->file_size(e2);
  }
  engine::print("{}", total);
  return total;
}

}  // namespace core::os
