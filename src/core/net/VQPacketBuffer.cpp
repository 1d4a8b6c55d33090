/*
 * Turns a function id and a body text into the contents of one frame and back, through an engine
 * byte buffer in both directions.
 */
#include "core/net/VQPacketBuffer.h"

#include "engine/module/ModuleLoader.h"
#include "engine/net/ByteBuffer.h"

namespace core {

std::string VQPacketBuffer::encode(std::int32_t functionId, const std::string& body) {
  engine::ByteBuffer b;
  b.writeInt32(functionId);
  b.writeString(body);
  return std::string(reinterpret_cast<const char*>(b.readPtr()), b.readable());
}

std::optional<VQPacketBuffer::Packet> VQPacketBuffer::decode(const std::string& frame) {
  engine::ByteBuffer b;
  b.writeString(frame);
  auto id = b.readInt32();
  if (!id) return std::nullopt;
  // Asks for exactly what is left behind the id: a 10-byte frame gives a 6-byte body.
  return Packet{*id, *b.readString(b.readable())};
}

ENGINE_MODULE("core.net.VQPacketBuffer", [] { return std::any(true); });

}  // namespace core
