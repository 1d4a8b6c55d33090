#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

// Every test program starts here. The environment makes every run headless and silent and keeps
// every server address on this machine; a value set from outside wins. Logging stays on stderr only
// when asked for, so a failing test's own output is easy to read.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ZOLVI_HEADLESS", "1", 0);
  setenv("ZOLVI_HTTP_SERVER_PATH", "127.0.0.1", 0);
  setenv("ZOLVI_SOCKET_SERVER_PATH", "127.0.0.1", 0);
  setenv("ZOLVI_ADS_SWITCH_URL", "http://127.0.0.1:9/ads", 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("ZOLVI_TEST_LOG")) engine::setLogQuiet(true);
  return RUN_ALL_TESTS();
}
