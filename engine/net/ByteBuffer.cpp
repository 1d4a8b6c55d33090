/*
 * Appends at the end of one vector and reads from an offset into it; the typed reads check the
 * bounds and then call skip, which moves the offset and lets compact reclaim the space. Pointers
 * from readPtr hold only until the next write, skip or clear, as these can move or drop the bytes.
 */
#include "engine/net/ByteBuffer.h"

#include <algorithm>

namespace engine {

void ByteBuffer::writeUInt32(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  writeBytes(b, 4);
}

void ByteBuffer::writeBytes(const void* data, std::size_t n) {
  if (n == 0) return;
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}

std::optional<std::int32_t> ByteBuffer::peekInt32(std::size_t offset) const {
  if (readable() < offset + 4) return std::nullopt;
  const std::uint8_t* p = readPtr() + offset;
  std::uint32_t v = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
                    std::uint32_t(p[3]);
  return static_cast<std::int32_t>(v);
}

std::optional<std::int32_t> ByteBuffer::readInt32() {
  auto v = peekInt32();
  if (v) skip(4);
  return v;
}

std::optional<std::uint32_t> ByteBuffer::readUInt32() {
  auto v = readInt32();
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

std::optional<std::string> ByteBuffer::readString(std::size_t n) {
  if (readable() < n) return std::nullopt;
  // The copy comes before skip, which may move the bytes or throw them away.
  std::string s(reinterpret_cast<const char*>(readPtr()), n);
  skip(n);
  return s;
}

void ByteBuffer::skip(std::size_t n) {
  pos_ += std::min(n, readable());
  compact();
}

void ByteBuffer::clear() {
  bytes_.clear();
  pos_ = 0;
}

void ByteBuffer::compact() {
  // Read bytes are dropped once they are half the buffer, so a long-lived connection's buffer
  // stays as large as its unread data and copying stays linear.
  if (pos_ == bytes_.size()) {
    clear();
  } else if (pos_ > 4096 && pos_ * 2 > bytes_.size()) {
    // With 10000 bytes held and 5001 read, 10002 exceeds 10000, so the 4999 unread bytes move to
    // the front.
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = 0;
  }
}

}  // namespace engine
