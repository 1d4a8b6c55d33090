/*
 * Encrypts and decrypts byte strings with XXTEA. encrypt packs the text into little-endian words,
 * appends its length as a last word and scrambles the whole block in place; decrypt reverses this
 * and uses the length and the zero fill to reject a text that does not fit. Both directions must
 * agree on the packing, the key words and the round count.
 */
#include "engine/crypto/Xxtea.h"

#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t kDelta = 0x9e3779b9u;

inline std::uint32_t mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                        const std::uint32_t (&k)[4]) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Only the first 16 bytes of the key count, and a shorter key is filled up with zeros.
void keyWords(std::string_view key, std::uint32_t (&k)[4]) {
  unsigned char bytes[16] = {};
  for (std::size_t i = 0; i < key.size() && i < 16; ++i) bytes[i] = static_cast<unsigned char>(key[i]);
  for (int i = 0; i < 4; ++i)
    k[i] = bytes[4 * i] | (std::uint32_t(bytes[4 * i + 1]) << 8) | (std::uint32_t(bytes[4 * i + 2]) << 16) |
           (std::uint32_t(bytes[4 * i + 3]) << 24);
}

// The caller must ask for enough words to hold all the bytes; spare bytes and words stay zero.
std::vector<std::uint32_t> toWords(std::string_view bytes, std::size_t words) {
  std::vector<std::uint32_t> v(words, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    v[i / 4] |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
  return v;
}

std::string toBytes(const std::vector<std::uint32_t>& v, std::size_t count) {
  std::string out(count, '\0');
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char>((v[i / 4] >> (8 * (i % 4))) & 0xff);
  return out;
}

}  // namespace

void Xxtea::encryptWords(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]) {
  const std::size_t n = v.size();
  if (n < 2) return;
  // Short blocks get more rounds: 32 for 2 words, 6 for 53 or more. Decryption computes the same
  // number from the same size.
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = 0, z = v[n - 1], y;
  do {
    sum += kDelta;
    std::uint32_t e = (sum >> 2) & 3;
    std::size_t p;
    for (p = 0; p < n - 1; ++p) {
      y = v[p + 1];
      // z takes the word's new value, so each word is mixed with its already encrypted left
      // neighbour and its still unchanged right one.
      z = v[p] += mx(sum, y, z, p, e, k);
    }
    y = v[0];
    // The last word wraps round to the first. p is n - 1 after the loop and still selects the key
    // word, which is why it is declared outside.
    z = v[n - 1] += mx(sum, y, z, p, e, k);
  } while (--rounds);
}

void Xxtea::decryptWords(std::span<std::uint32_t> v, const std::uint32_t (&k)[4]) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  // Starts from the sum encryption ended with, modulo 2^32, and counts down, undoing the rounds
  // and the words within them in reverse order.
  std::uint32_t sum = rounds * kDelta, y = v[0], z;
  do {
    std::uint32_t e = (sum >> 2) & 3;
    std::size_t p;
    for (p = n - 1; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= mx(sum, y, z, p, e, k);
    }
    z = v[n - 1];
    // p has reached 0 here, matching the first word's key choice in encryption.
    y = v[0] -= mx(sum, y, z, p, e, k);
    sum -= kDelta;
  } while (--rounds);
}

std::string Xxtea::encrypt(std::string_view plain, std::string_view key) {
  std::uint32_t k[4];
  keyWords(key, k);
  // An empty text still gets one data word, because the cipher leaves blocks of fewer than two
  // words untouched. "hello" takes two data words plus the length, 12 bytes in all.
  const std::size_t dataWords = plain.empty() ? 1 : (plain.size() + 3) / 4;
  std::vector<std::uint32_t> v = toWords(plain, dataWords + 1);
  v[dataWords] = static_cast<std::uint32_t>(plain.size());
  encryptWords(v, k);
  return toBytes(v, v.size() * 4);
}

std::optional<std::string> Xxtea::decrypt(std::string_view cipher, std::string_view key) {
  if (cipher.size() < 8 || cipher.size() % 4 != 0) return std::nullopt;
  std::uint32_t k[4];
  keyWords(key, k);
  std::vector<std::uint32_t> v = toWords(cipher, cipher.size() / 4);
  decryptWords(v, k);
  const std::size_t dataWords = v.size() - 1;
  const std::size_t length = v.back();
  const std::size_t expectWords = length == 0 ? 1 : (length + 3) / 4;
  // The length must need exactly the data words present: a 12-byte cipher has two, so only lengths
  // 5 to 8 pass.
  if (length > dataWords * 4 || expectWords != dataWords) return std::nullopt;
  std::string out = toBytes(v, dataWords * 4);
  // The fill is written as zeros; anything else means a wrong key or a damaged text.
  for (std::size_t i = length; i < out.size(); ++i)
    if (out[i] != '\0') return std::nullopt;
  out.resize(length);
  return out;
}

}  // namespace engine
