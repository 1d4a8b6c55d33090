// Tiny solid PNGs written into a folder put first on the resource search path, so tests that
// measure images know every size exactly.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/ResourcePath.h"
#include "support/PngFixture.h"

namespace coretest {

class PngFixture {
 public:
  explicit PngFixture(const std::string& dir) : dir_(dir) { engine::addSearchPath(dir_, true); }
  ~PngFixture() { engine::removeSearchPath(dir_); }
  PngFixture(const PngFixture&) = delete;
  PngFixture& operator=(const PngFixture&) = delete;

  // Writes <dir>/<name> as a w x h opaque image; false when it could not be written.
  bool write(const std::string& name, int w, int h) const {
    std::filesystem::path p = std::filesystem::path(dir_) / name;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return support::writeSolidPng(p.string(), w, h, engine::Color4B{200, 80, 40, 255});
  }

 private:
  std::string dir_;
};

}  // namespace coretest
