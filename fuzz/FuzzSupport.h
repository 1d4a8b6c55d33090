// What every fuzz target shares: a quiet log (set FUZZ_LOG=1 to see it), a private data folder, a
// headless director on a scene, and the core services a reader's output reaches. Targets call
// fuzzSetUp() from LLVMFuzzerInitialize and reset what one input may have changed themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

void fuzzSetUp();
// The private data folder (ends with '/').
const std::string& dataDir();
// Removes every file in the data folder.
void clearDataDir();
// Steps the headless director `frames` times.
void stepFrames(int frames);
// Input bytes as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}
// Fails loudly: the fuzzer reports it as a crash with this message.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz
