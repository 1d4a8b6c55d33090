// A server reply: served by a server on 127.0.0.1 to a request of the HTTP queue, decoded and
// logged by the queue, then heard by the core station (and the game station when the game layer
// has one) as every reply is. The first byte picks the request's function id among the ones the
// stations treat apart; the rest is the reply's body.
#include <mutex>
#include <string>

#include "FuzzSupport.h"
#include "config/config.h"
#include "core/net/VQHttp.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/module/ModuleLoader.h"
#include "support/LoopbackHttp.h"

namespace {

std::mutex g_mu;
std::string g_body;
testsupport::LoopbackHttp* g_server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  g_server = new testsupport::LoopbackHttp;  // serves until the process ends
  g_server->server().Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(g_mu);
    res.set_content(g_body, "application/json");
  });
  if (g_server->start() <= 0) fuzz::fail("no loopback server");
  config::settings().HTTP_SERVER_PATH = "127.0.0.1";
  config::settings().HTTP_SERVER_PORT = g_server->port();
  engine::ModuleLoader& loader = engine::ModuleLoader::instance();
  loader.require("core.errorCode.error_code_cn");
  loader.require("core.station.init");
  if (loader.isDefined("zolvi.station.init")) loader.require("zolvi.station.init");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const int kIds[] = {30088, 10001, 30000, 30001, 500000, 20001, 0, -1};
  {
    std::lock_guard<std::mutex> lock(g_mu);
    g_body.assign(fuzz::asText(data + 1, size - 1));
  }
  core::https.init();
  core::https.pushData({{"function_id", kIds[data[0] % std::size(kIds)]}}, "/orvelane/Danji_game");
  testsupport::pumpHttpUntil([] { return core::https.msglist().empty() && !core::https.sending(); }, 5000);
  // Tips and overlays the stations put up stay on the scene; one frame draws them.
  fuzz::stepFrames(1);
  engine::director().getRunningScene()->removeAllChildren();
  return 0;
}
