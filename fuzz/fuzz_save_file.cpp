// The save file data.dat as raw bytes: whatever lies on the disk, the start-up loads it (or sets
// it aside and takes the defaults) without crashing, and what it then saves reads back the same.
#include "FuzzSupport.h"
#include "SaveRoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::saveRoundTrip(fuzz::asText(data, size));
  return 0;
}
