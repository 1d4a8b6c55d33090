/*
 * Runs an httplib server on a background thread, and pumps the engine's HTTP client on the calling
 * thread until a condition holds. start() binds before it launches the thread, so the port is
 * known by then; stop() ends the serving loop and joins the thread.
 */
#include "support/LoopbackHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/net/HttpClient.h"

namespace testsupport {

// One request per connection: a kept-alive idle connection would hold stop() for the keep-alive
// time-out.
LoopbackHttp::LoopbackHttp() { server_.set_keep_alive_max_count(1); }

LoopbackHttp::~LoopbackHttp() { stop(); }

int LoopbackHttp::start() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return 0;
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // The socket is bound and listening already; is_running() turns true once accept() is reached.
  for (int i = 0; i < 3000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void LoopbackHttp::stop() {
  // Without a started thread there is nothing to end, so a test may call stop() itself before the
  // destructor does.
  if (thread_.joinable()) {
    server_.stop();
    thread_.join();
  }
}

std::string LoopbackHttp::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int closedLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then tells which port it gave.
  a.sin_port = 0;
  socklen_t len = sizeof(a);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

bool pumpHttpUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& extra) {
  // Real time, not the harness's manual clock, bounds the wait. done() is tested before the
  // deadline, so a condition that already holds succeeds without a poll.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::http().poll();
    if (extra) extra();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
