// A sub-game check list: served on 127.0.0.1 as the list a download job fetches first, stored in
// the cache and read by the job, which must end its check (a list of files to fetch, or a reported
// failure) whatever the list holds. The files it names are never served, so nothing else is read.
#include <mutex>
#include <string>

#include "FuzzSupport.h"
#include "core/global/CoreGlobals.h"
#include "core/manager/SGDown.h"
#include "core/manager/SGDownManager.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackHttp.h"

namespace {

std::mutex g_mu;
std::string g_list;
testsupport::LoopbackHttp* g_server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  g_server = new testsupport::LoopbackHttp;  // serves until the process ends
  g_server->server().Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
    if (req.path.size() < 11 || req.path.compare(req.path.size() - 11, 11, "/check.json") != 0) {
      res.status = 404;
      return;
    }
    std::lock_guard<std::mutex> lock(g_mu);
    res.set_content(g_list, "application/json");
  });
  if (g_server->start() <= 0) fuzz::fail("no loopback server");
  core::device_cachepath = fuzz::dataDir() + "cache/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::lock_guard<std::mutex> lock(g_mu);
    g_list.assign(fuzz::asText(data, size));
  }
  fuzz::clearDataDir();
  auto config = std::make_shared<core::SGDownConfig>();
  config->gameName = "fuzzgame";
  config->filePath = "check.json";
  config->serverPath = g_server->url("");
  auto job = std::make_shared<core::SGDown>();
  job->enter(config);
  const bool ended = testsupport::pumpHttpUntil([&] { return job->stopped() || job->loadMax() >= 0; }, 10000);
  job->stopDown();
  engine::http().cancelAll();
  if (!ended) fuzz::fail("the check of the list never ended");
  return 0;
}
