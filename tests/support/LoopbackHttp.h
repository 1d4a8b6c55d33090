// A real HTTP server on 127.0.0.1 for tests, on a port the system picks, serving from a thread of
// its own until the object goes away. Tests register handlers on server() before start(). Also the
// pump that advances the process-wide HTTP transport until a condition holds or a deadline passes.
#pragma once

#include <httplib.h>

#include <functional>
#include <thread>

namespace testsupport {

class LoopbackHttp {
 public:
  LoopbackHttp();
  ~LoopbackHttp();
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  httplib::Server& server() { return server_; }
  // Binds, starts serving and waits until the server accepts. Returns the port.
  int start();
  void stop();
  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
int closedLoopbackPort();

// Polls engine::http() (and runs `extra` each round) until `done` is true or `timeoutMs` has passed.
// Returns done().
bool pumpHttpUntil(const std::function<bool()>& done, int timeoutMs = 3000,
                   const std::function<void()>& extra = {});

}  // namespace testsupport
