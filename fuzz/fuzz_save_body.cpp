// The save file's body (the stored record in CBOR) behind a valid envelope, so that every input
// gets past the digest check and reaches the record's decoder and the save listener.
#include <string>

#include "FuzzSupport.h"
#include "SaveRoundTrip.h"
#include "engine/io/FileUtils.h"

namespace {

std::string rawDigest(std::string_view body) {
  const std::string hex = engine::FileUtils::md5(body);
  std::string raw;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) raw.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return raw;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::asText(data, size);
  std::string file = "ZPS1" + rawDigest(body);
  file.append(body);
  fuzz::saveRoundTrip(file);
  return 0;
}
