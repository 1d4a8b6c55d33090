// The save tree (the JSON text inside the encryption) behind a valid envelope and a valid
// encryption under the build's key, so that every input reaches the tree's decoder, the settings'
// defaults and the save that follows.
#include <nlohmann/json.hpp>

#include <vector>

#include "FuzzSupport.h"
#include "SaveRoundTrip.h"
#include "config/config.h"
#include "engine/crypto/Xxtea.h"
#include "engine/state/PersistedState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string cipher = engine::Xxtea::encrypt(fuzz::asText(data, size), config::settings().xxteaKey);
  const nlohmann::json record = {
      {"data", nlohmann::json::binary(std::vector<std::uint8_t>(cipher.begin(), cipher.end()))}};
  fuzz::saveRoundTrip(engine::PersistedState::wrap(record));
  return 0;
}
