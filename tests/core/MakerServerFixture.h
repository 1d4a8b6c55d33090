// A fixture that plays the maker's server on 127.0.0.1 for the core's network tests: every POST on
// the server's paths is recorded (path, form fields, Cookie header) and answered by a handler the
// test sets; the bus outcomes of the queue are recorded in order; the queue, the jar and the
// settings are reset around every test.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "core/net/VQHttp.h"
#include "engine/base/Log.h"
#include "engine/base/Timers.h"
#include "support/LoopbackHttp.h"

namespace coretest {

struct Seen {
  std::string path;
  std::map<std::string, std::string> form;
  std::string cookie;
};

struct Event {
  std::string name;
  nlohmann::json data;
};

class MakerServer : public ::testing::Test {
 protected:
  using Handler = std::function<void(const Seen&, int n, httplib::Response&)>;

  void SetUp() override {
    core::message.removeAllMessage();
    core::https.init();
    core::httpCookie.reset();
    engine::timers().clear();
    oldSink = engine::setLogSink([this](engine::LogLevel, std::string_view s) { logs.emplace_back(s); });
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
      Seen s{req.path, {}, req.get_header_value("Cookie")};
      for (const auto& [k, v] : req.params) s.form[k] = v;
      Handler h;
      int n;
      {
        std::lock_guard<std::mutex> lock(mu);
        seen.push_back(s);
        n = static_cast<int>(seen.size());
        h = handler;
      }
      if (h) h(s, n, res);
      else res.set_content(R"({"result":0})", "application/json");
    };
    srv.server().Post("/orvelane/User", serve);
    srv.server().Post("/orvelane/Danji_game", serve);
    srv.server().Post("/orvelane/s/Orvelane", serve);
    ASSERT_GT(srv.start(), 0);
    config::settings().HTTP_SERVER_PATH = "127.0.0.1";
    config::settings().HTTP_SERVER_PORT = srv.port();
    config::settings().HTTP_TIMEOUT_SECONDS = 2.0;  // a test of the time-out shortens it
    for (const std::string& name : {core::CoreMesgType::httpData, core::CoreMesgType::httpDataError,
                                    core::CoreMesgType::httpFailed, core::CoreMesgType::justReLogin}) {
      core::message.addMessage(this, name, [this](core::MsgTarget, core::MsgPayload& p) {
        const auto* d = p.get<nlohmann::json>("data");
        events.push_back(Event{p.msg.toString(), d ? *d : nlohmann::json()});
      }, "record");
    }
  }

  void TearDown() override {
    core::https.init();
    core::httpCookie.reset();
    core::message.removeAllMessage();
    engine::timers().clear();
    engine::http().cancelAll();
    srv.stop();
    config::resetSettings();
    engine::setLogSink(oldSink);
  }

  void setHandler(Handler h) {
    std::lock_guard<std::mutex> lock(mu);
    handler = std::move(h);
  }
  std::vector<Seen> requests() {
    std::lock_guard<std::mutex> lock(mu);
    return seen;
  }
  bool idle() { return !core::https.sending() && core::https.msglist().empty(); }
  // Pumps the transport until the queue is idle (or the time is up).
  bool drain(int ms = 3000) {
    return testsupport::pumpHttpUntil([this] { return idle(); }, ms);
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }
  bool logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::LoopbackHttp srv;
  std::mutex mu;
  std::vector<Seen> seen;
  Handler handler;
  std::vector<Event> events;
  std::vector<std::string> logs;
  engine::LogSink oldSink;
};

}  // namespace coretest
