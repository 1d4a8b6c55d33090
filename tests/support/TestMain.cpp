#include <gtest/gtest.h>

#include "engine/base/Log.h"

// Every test program starts here: logging stays on stderr only when asked for, so a failing test's
// own output is easy to read.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("ZOLVI_TEST_LOG")) engine::setLogQuiet(true);
  return RUN_ALL_TESTS();
}
