// A private writable directory for one test: made fresh under the system's temporary folder, set as
// ZOLVI_DATA_DIR (the file service re-reads it) and removed with everything in it at the end.
#pragma once

#include <string>

#include "support/TempDir.h"

namespace testsupport {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // Ends with '/'.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

 private:
  TempDir dir_;
  std::string path_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace testsupport
