#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/io/FileUtils.h"

namespace testsupport {

TempDataDir::TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolvi-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
  if (const char* v = std::getenv("ZOLVI_DATA_DIR")) {
    previous_ = v;
    hadPrevious_ = true;
  }
  setenv("ZOLVI_DATA_DIR", path_.c_str(), 1);
  engine::fileUtils().resetWritablePath();
}

TempDataDir::~TempDataDir() {
  engine::fileUtils().setWriteFaultHook(nullptr);
  if (hadPrevious_)
    setenv("ZOLVI_DATA_DIR", previous_.c_str(), 1);
  else
    unsetenv("ZOLVI_DATA_DIR");
  engine::fileUtils().resetWritablePath();
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
