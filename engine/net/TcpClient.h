// A framed TCP client on non-blocking sockets, advanced by poll() on the main thread like the HTTP
// transport: it looks the host up without blocking, connects, retries a failed connect and
// reconnects a lost connection, and exchanges frames of a 4-byte big-endian length followed by
// that many bytes. A peer that announces a frame shorter than 4 or longer than the limit is
// misbehaving, and the connection is closed without a reconnect.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/ByteBuffer.h"

namespace engine {

struct TcpLookup;

class TcpClient : public std::enable_shared_from_this<TcpClient> {
 public:
  enum class Event { Connected, Close, Closed, ConnectFailure };
  static const char* eventName(Event e);

  struct Options {
    std::string name = "TcpClient";
    // Wait between connect attempts, and before reconnecting a lost connection.
    double reconnectSeconds = 1.0;
    // Connect attempts stop, with ConnectFailure, once this long has passed without success.
    double connectFailSeconds = 20.0;
    // Whether a lost connection (not one closed by disconnect()) is connected again.
    bool reconnect = true;
    std::uint32_t maxFrameBytes = 1u << 20;
  };

  using EventHandler = std::function<void(Event)>;
  // The bytes of one frame after its length field.
  using FrameHandler = std::function<void(const std::string& frame)>;

  explicit TcpClient(Options options);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  void setEventHandler(EventHandler h) { onEvent_ = std::move(h); }
  void setFrameHandler(FrameHandler h) { onFrame_ = std::move(h); }

  // Starts connecting (any current connection is closed first, silently).
  void connect(const std::string& host, int port);
  // Closes by our own wish: Close and Closed when connected, no reconnect, pending attempts end.
  void disconnect();
  // Queues one frame (its length field is added here); false when not connected or over the limit.
  bool sendFrame(const std::string& body);
  // Advances lookup, connect, reads and writes without blocking, and delivers events and frames.
  // Handlers may call disconnect() or connect(); a client held by a shared_ptr may also be
  // released from its own handler.
  void poll();

  bool isConnected() const { return state_ == State::Connected; }
  bool isConnecting() const { return state_ == State::Resolving || state_ == State::Connecting || state_ == State::Waiting; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }
  const Options& options() const { return options_; }

 private:
  enum class State { Idle, Waiting, Resolving, Connecting, Connected };
  void startAttempt();
  void attemptFailed();
  void lost(bool reconnect);
  void closeSocket();
  void readAll();
  void writeSome();
  void emit(Event e);

  Options options_;
  std::string host_;
  int port_ = 0;
  State state_ = State::Idle;
  int fd_ = -1;
  std::unique_ptr<TcpLookup> lookup_;
  double cycleStartMs_ = 0.0;
  double nextAttemptMs_ = 0.0;
  ByteBuffer in_;
  std::string out_;
  EventHandler onEvent_;
  FrameHandler onFrame_;
  // Bumped by every connect/disconnect, so a poll step notices a handler that changed the state.
  std::uint64_t generation_ = 0;
};

}  // namespace engine
