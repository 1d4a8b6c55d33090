/*
 * Points ZOLVI_DATA_DIR at a fresh temporary directory for the object's lifetime, then restores
 * the old value. The file service's writable path is reset after each change.
 */
#include "support/TempDataDir.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/io/FileUtils.h"

namespace testsupport {

TempDataDir::TempDataDir() {
  if (dir_.str().empty()) throw std::runtime_error("mkdtemp failed");
  path_ = dir_.str() + "/";
  if (const char* v = std::getenv("ZOLVI_DATA_DIR")) {
    previous_ = v;
    hadPrevious_ = true;
  }
  setenv("ZOLVI_DATA_DIR", path_.c_str(), 1);
  engine::fileUtils().resetWritablePath();
}

TempDataDir::~TempDataDir() {
  engine::fileUtils().setWriteFaultHook(nullptr);
  // A variable that was not set before is removed, not left empty.
  if (hadPrevious_)
    setenv("ZOLVI_DATA_DIR", previous_.c_str(), 1);
  else
    unsetenv("ZOLVI_DATA_DIR");
  engine::fileUtils().resetWritablePath();
}

}  // namespace testsupport
