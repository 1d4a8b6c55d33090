// XXTEA (Corrected Block TEA) for byte strings, which is how the save file is kept unreadable to a
// casual eye. Layout of an encrypted string: the plaintext zero-filled to whole 32-bit little-endian
// words (at least one), then one word holding the plaintext's length, the whole enciphered as one
// block. The key is text: its first 16 bytes, zero-filled, as four little-endian words.
// Changing any of this makes existing save files unreadable; the known-answer tests guard it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Xxtea {
 public:
  static std::string encrypt(std::string_view plain, std::string_view key);
  // Nothing when the input is not whole words, too short, or its stored length does not fit.
  static std::optional<std::string> decrypt(std::string_view cipher, std::string_view key);

  // The block cipher itself, in place, over at least two words.
  static void encryptWords(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]);
  static void decryptWords(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]);
};

}  // namespace engine
