// The HTTP transport: requests run on libcurl's multi interface and advance only when poll() is
// called, once a frame on the main thread, so every reply reaches its callback on that thread and
// nothing above the platform layer ever deals with threads or blocking sockets.
//
// It also keeps, per server (host and port), whether the last request there got an answer: the
// log hears once when a server stops answering and once when it answers again, so the code that
// retries a request need not log every attempt.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpRequestId = std::uint64_t;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Post;
  std::string url;
  // POST form fields, sent urlencoded in this order. Ignored for GET.
  std::vector<std::pair<std::string, std::string>> form;
  // Sent as one Cookie header, "name=value; name=value", values as given (the caller encodes them).
  std::map<std::string, std::string> cookies;
  // Whole-request time-out, connection included.
  double timeoutSeconds = 10.0;
  // A reply body larger than this is refused and its connection dropped (a transport failure), so
  // no answer can take the frame or the memory it runs in.
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
  static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
};

struct HttpResponse {
  // True when an HTTP reply arrived (any status); false for a transport failure.
  bool completed = false;
  long status = 0;
  std::string body;
  // The reply's Set-Cookie headers by cookie name (a later header of the same name wins).
  std::map<std::string, std::string> cookies;
  // For a transport failure: libcurl's error code (28 is a time-out, 7 a refused connection, 23 a
  // body over the limit) and its message.
  int errorCode = 0;
  std::string errorMessage;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; the callback runs from a later poll(), exactly once, unless the request is
  // cancelled first. Returns 0 (and calls nothing) when the request cannot even be set up.
  HttpRequestId send(const HttpRequest& request, Callback callback);
  // Drops a request in flight; its callback is never called. Unknown ids are ignored.
  void cancel(HttpRequestId id);
  void cancelAll();
  // Advances every transfer without blocking and delivers finished ones. Callbacks may send and
  // cancel requests; requests they start are advanced from the next poll().
  void poll();
  std::size_t inFlight() const;

  // True while the last request to the server of `url` failed in transport (no reply at all);
  // false once one is answered, and for a server not asked yet.
  bool isUnreachable(const std::string& url) const;
  // "host:port" of a URL (the scheme's port when it names none); empty when it is not a web address.
  static std::string serverOf(const std::string& url);

  // Whether a TCP connection to host:port can be opened within the time-out (name lookup
  // included). It blocks for at most timeoutMs, so keep the time-out short; the connection is
  // closed again at once and nothing is sent over it.
  static bool isInternetReachable(const std::string& host, int port, int timeoutMs = 300);

  // Percent-encodes everything but unreserved characters (RFC 3986).
  static std::string urlEncode(const std::string& text);

 private:
  struct Transfer;
  void* multi_ = nullptr;
  void noteOutcome(const std::string& server, const HttpResponse& response, bool answered);

  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  std::map<std::string, bool> unreachable_;  // by serverOf(); absent: not asked yet
  HttpRequestId next_ = 1;
  bool polling_ = false;
};

// The process-wide transport that the director polls each frame.
HttpClient& http();

}  // namespace engine
