// The client of the maker's socket server: a send list, newest entry first, and one TCP
// connection that exchanges packets of a function id and a JSON body, announcing its state and
// every packet on the bus (socketStateChange, socketData). It is made at start-up and never
// started by this game.
#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>

#include "engine/base/Timers.h"
#include "engine/net/TcpClient.h"

namespace core {

class VQSocket {
 public:
  struct Entry {
    std::int32_t functionId = 0;
    nlohmann::json data;
  };
  // The connection is advanced this often (seconds).
  static constexpr double kTickSeconds = 0.2;

  // Empties the send list; returns the client.
  VQSocket& init();
  // Connects to SOCKET_SERVER_PATH:SOCKET_SERVER_PORT, or re-checks the connection that exists.
  void startSocket();
  // The TCP connection, or nothing.
  engine::TcpClient* hasSocket() const { return tcp_.get(); }
  // Queues {function_id, data} at the front and sends when connected. `data` must be given.
  void pushData(const nlohmann::json& entry, bool isrepeat = false);
  void dispose();
  void close();

  const std::deque<Entry>& msglist() const { return msglist_; }

 private:
  void checkTcp();
  void onStatus(engine::TcpClient::Event e);
  void onFrame(const std::string& frame);
  void sendNext();

  std::deque<Entry> msglist_;
  std::shared_ptr<engine::TcpClient> tcp_;
  engine::TimerId tick_ = 0;
  bool isSelfClose_ = false;
};

// The socket client.
extern VQSocket sockets;

}  // namespace core
