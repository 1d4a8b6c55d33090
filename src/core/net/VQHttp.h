// The one queue through which everything the game says to the maker's server goes: form posts sent
// one at a time in the order they were queued, a request dropped when its function id already
// waits, the server's session cookie kept from the first good reply, and every outcome announced
// on the bus (httpData, httpDataError, httpFailed, justReLogin). Each request queued gets a ticket,
// and the message that ends it carries the ticket as "ticket", so the one who asked can tell its
// own answer from another's, whatever the reply says of itself.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"

namespace core {

class VQHttp {
 public:
  struct Entry {
    nlohmann::json fields;  // form field name -> value; must hold function_id
    std::string url;
    bool isrepeat = false;
    std::uint64_t ticket = 0;
  };
  // The payload key of the ending message's ticket.
  static constexpr const char* kTicketKey = "ticket";
  // Attempts of a repeating request before it counts as failed.
  static constexpr int kMaxAttempts = 10;

  // Empties the queue (a request in flight is abandoned, its reply never read).
  VQHttp& init();
  // Queues a form post of `fields` to the server's `path`. `isrepeat`: a failure is tried again, up
  // to kMaxAttempts in all. `canDitto`: queued even though a request of the same function id waits.
  // Gives the request's ticket, or 0 when it was dropped.
  std::uint64_t pushData(const nlohmann::json& fields, const std::string& path, bool isrepeat = false,
                         bool canDitto = false);
  // Whether the request of that ticket is still waiting or on its way.
  bool isPending(std::uint64_t ticket) const;

  const std::deque<Entry>& msglist() const { return msglist_; }
  bool sending() const { return sending_; }
  int reConTimes() const { return reConTimes_; }

  // Receives the text and the entry of a request that had no function_id (the client error report
  // sets it; unset, such requests are only logged).
  using BugReporter = std::function<void(const std::string&, const nlohmann::json&)>;
  void setBugReporter(BugReporter reporter) { bugReporter_ = std::move(reporter); }

  // The URL of a path on the configured server.
  static std::string serverUrl(const std::string& path);

 private:
  void sendNext();
  void onReply(engine::HttpRequestId id, const engine::HttpResponse& reply);
  bool cookieStepEndsIt(const engine::HttpResponse& reply);
  void complete(const std::string& body);
  // `quiet`: a transport failure of a server already known not to answer, which is not logged again.
  void fail(int code, const std::string& message, bool quiet = false);
  void abandonInFlight();

  std::deque<Entry> msglist_;
  bool sending_ = false;
  int reConTimes_ = 0;
  engine::HttpRequestId inFlight_ = 0;
  bool quietAttempt_ = false;  // the request in flight went to a server that was not answering
  BugReporter bugReporter_;
  std::uint64_t nextTicket_ = 1;
};

// The queue.
extern VQHttp https;

// The cookie jar: unset until the first successful reply, then that reply's cookies by name.
using CookieJar = std::map<std::string, std::string>;
extern std::optional<CookieJar> httpCookie;
// The server's session cookie.
inline constexpr const char* kSessionCookie = "JSESSIONID";

}  // namespace core
