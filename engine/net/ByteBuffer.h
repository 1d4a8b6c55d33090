// A growable byte buffer with a read position: whole numbers are written and read big-endian
// (network order), so the frames on a socket read the same on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ByteBuffer {
 public:
  void writeInt32(std::int32_t v) { writeUInt32(static_cast<std::uint32_t>(v)); }
  void writeUInt32(std::uint32_t v);
  void writeBytes(const void* data, std::size_t n);
  void writeString(std::string_view s) { writeBytes(s.data(), s.size()); }

  // Bytes not yet read.
  std::size_t readable() const { return bytes_.size() - pos_; }
  const std::uint8_t* readPtr() const { return bytes_.data() + pos_; }
  // The 4-byte number `offset` bytes past the read position, without reading it; nothing when
  // fewer bytes are buffered.
  std::optional<std::int32_t> peekInt32(std::size_t offset = 0) const;
  // Reads advance the position; a read past the end gives nothing and leaves the buffer as it was.
  std::optional<std::int32_t> readInt32();
  std::optional<std::uint32_t> readUInt32();
  std::optional<std::string> readString(std::size_t n);
  void skip(std::size_t n);
  void clear();

 private:
  void compact();
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace engine
