// One sub-game download job (hub mode, dormant in this game): fetches the sub-game's check list,
// compares every listed file with what already lies in the cache by MD5, then fetches the missing
// or changed files one at a time into the cache. Nothing fetched is ever run here: the check list
// is read as data, and a file is kept only when its MD5 matches the list. Every name from the list
// must stay inside the game's cache folder, or the job fails.
#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/net/HttpClient.h"

namespace core {

// Given by the job's caller; the job writes its progress into `current` and `maxValue`.
struct SGDownConfig {
  std::string gameName;
  std::string filePath;    // the check list's name
  std::string serverPath;  // where the check list lies
  int current = 0;
  int maxValue = 0;
};
using SGDownConfigPtr = std::shared_ptr<SGDownConfig>;

class SGDown : public std::enable_shared_from_this<SGDown> {
 public:
  static constexpr double kFileTimeoutSeconds = 300.0;

  struct Entry {
    bool checkList = false;
    std::string folder;
    std::string name;
    std::string md5;  // lower-case hex
  };

  void enter(SGDownConfigPtr config);
  // (total - still to fetch, total), or (0, 0) before the check list has been read.
  std::pair<int, int> getPercentCount() const;
  // The job ends after the download in progress.
  void stopDown() { isStopDown_ = true; }

  bool downing() const { return downing_; }
  bool stopped() const { return isStopDown_; }
  int loadMax() const { return loadMax_; }
  const std::string& updatePath() const { return updatePath_; }
  const std::deque<Entry>& downFileList() const { return downFileList_; }

  // True for a relative '/'-separated path with no "..", no backslash and no NUL: joined to the
  // cache folder it stays inside it.
  static bool isSafeRelativePath(const std::string& path);
  // "android" on Android and Windows, "ios" elsewhere.
  static std::string platformFolder();

 private:
  void downNext();
  void checkFiles();
  void onReply(const Entry& entry, const engine::HttpResponse& reply);
  bool store(const Entry& entry, const std::string& body);
  void fail();
  std::string targetOf(const Entry& entry) const;

  SGDownConfigPtr config_;
  bool downing_ = false;
  bool isStopDown_ = false;
  bool checked_ = false;
  std::deque<Entry> downFileList_;
  int loadMax_ = -1;
  std::string updatePath_;
  nlohmann::json checkList_;
};

}  // namespace core
