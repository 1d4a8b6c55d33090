// The sub-game download manager `sgdownManager` (hub mode, dormant in this game): one download job
// per sub-game name, started by pushConfig; announces checkFileIng, checkFileOk and checkFileError
// {config} on the bus. A finished job is kept, so asking again answers at once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/manager/SGDown.h"

namespace core {

class SGDownManager {
 public:
  struct Record {
    bool ising = false;
    bool hascheck = false;
    long long startTime = 0;
    std::shared_ptr<SGDown> sgdown;
  };

  // True when a new job starts.
  bool pushConfig(const SGDownConfigPtr& config);
  bool checkising(const std::string& gameName) const;
  // (done, total) while the job runs unfinished, else (100, 100).
  std::pair<int, int> getPercent(const std::string& gameName) const;
  void removeConfig(const std::string& gameName);
  // Stops every job and forgets them all.
  void cleanDownList();

  // From the jobs.
  void downOK_(const SGDownConfigPtr& config);
  void downIng_(const SGDownConfigPtr& config);
  void downError_(const SGDownConfigPtr& config);

  const std::map<std::string, Record>& records() const { return records_; }

 private:
  std::map<std::string, Record> records_;
};

extern SGDownManager sgdownManager;

}  // namespace core
