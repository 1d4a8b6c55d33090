// The socket server's packet: a 4-byte big-endian function id followed by the JSON text of the
// body in UTF-8. The socket carries each packet as one length-prefixed frame; this is the packet
// inside the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

class VQPacketBuffer {
 public:
  struct Packet {
    std::int32_t functionId = 0;
    std::string body;
  };
  // The frame contents for a packet (the frame's length field, 4 plus the body's byte count, is
  // written by the socket).
  static std::string encode(std::int32_t functionId, const std::string& body);
  // A frame's contents as a packet; nothing when shorter than the function id.
  static std::optional<Packet> decode(const std::string& frame);
};

}  // namespace core
