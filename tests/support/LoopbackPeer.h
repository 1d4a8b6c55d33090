// A plain TCP server socket on 127.0.0.1 for socket client tests: accepts connections on a port the
// system picks and writes and reads raw bytes, each call bounded by a short time-out.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class LoopbackPeer {
 public:
  LoopbackPeer();
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int port() const { return port_; }
  // Accepts one pending connection (replacing the current one); false when none came in time.
  bool accept(int timeoutMs = 1000);
  void write(const std::string& bytes);
  // Reads until `n` bytes have come or the time is up; returns what came.
  std::string read(std::size_t n, int timeoutMs = 1000);
  // True once the client has closed its end (a read gives end of file).
  bool sawClose(int timeoutMs = 1000);
  void closeConnection();

  // A 4-byte big-endian number as bytes.
  static std::string be32(std::uint32_t v);

 private:
  int listen_ = -1;
  int conn_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
