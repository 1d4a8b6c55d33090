/*
 * Runs a download job as a loop over one queue. enter() queues the check list, downNext() requests
 * the front entry, and onReply() stores the body and calls downNext() again. The queue runs empty
 * with two meanings: first that the check list has arrived, so checkFiles() refills the queue with
 * the files that differ, and later that the job is done. downing_ keeps it to one request at a
 * time, while isStopDown_ only prevents further steps and cancels nothing in flight. Progress and
 * outcome go to sgdownManager.
 */
#include "core/manager/SGDown.h"

#include <algorithm>
#include <cctype>

#include "core/global/CoreGlobals.h"
#include "core/manager/SGDownManager.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/device/NativeAlert.h"
#include "engine/device/Platform.h"
#include "engine/io/FileUtils.h"
#include "engine/json/Json.h"

namespace core {
namespace {

using nlohmann::json;
constexpr const char* kTag = "SGDown";

// The cast to unsigned char matters, since tolower is undefined for a negative char.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string parentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool SGDown::isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // Checks whole segments, so "a/../b" is refused while "a..b" passes. The bound is <= because a
  // path ending in "/" has an empty last segment that starts at size(), a position compare() still
  // accepts.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string SGDown::platformFolder() {
  const std::string& p = engine::platformName();
  return (p == "android" || p == "windows") ? "android" : "ios";
}

void SGDown::enter(SGDownConfigPtr config) {
  config_ = std::move(config);
  engine::printLog(kTag, "enter gameName:[{}] filePath:[{}] serverPath:[{}]", config_->gameName, config_->filePath,
                   config_->serverPath);
  downing_ = false;
  isStopDown_ = false;
  checked_ = false;
  // -1 means the check list has not been compared yet, unlike 0, which means nothing needs
  // fetching.
  loadMax_ = -1;
  checkList_ = json();
  updatePath_ = device_cachepath + config_->gameName + "/";
  downFileList_.clear();
  downFileList_.push_back(Entry{true, {}, config_->filePath, {}});
  downNext();
}

std::pair<int, int> SGDown::getPercentCount() const {
  if (loadMax_ < 0) return {0, 0};
  // The file in flight still sits in the queue and counts as not done: with 5 files to fetch and 3
  // queued this gives {2, 5}.
  return {loadMax_ - static_cast<int>(downFileList_.size()), loadMax_};
}

std::string SGDown::targetOf(const Entry& e) const {
  return e.checkList ? updatePath_ + e.name : updatePath_ + e.folder + "/" + e.name;
}

void SGDown::downNext() {
  if (downing_ || isStopDown_) return;
  if (downFileList_.empty()) {
    // The check list arrived and has not been compared yet: compare it; after that, done.
    if (!checked_) return checkFiles();
    sgdownManager.downOK_(config_);
    return;
  }
  downing_ = true;
  config_->current = loadMax_ >= 0 ? loadMax_ - static_cast<int>(downFileList_.size()) : 0;
  config_->maxValue = loadMax_ >= 0 ? loadMax_ : 0;
  sgdownManager.downIng_(config_);
  if (isStopDown_) {  // a listener may stop the job
    downing_ = false;
    return;
  }
  // Copied, since onReply() pops the queue's front and goes on reading the entry.
  const Entry entry = downFileList_.front();
  std::string url;
  if (entry.checkList) {
    url = config_->serverPath + "/" + config_->gameName + "/" + platformFolder() + "/" + config_->filePath;
  } else {
    // Files come from the address in the check list, not from the config. No "/" is put between
    // its serverPath and gameName, so the list's serverPath must bring its own.
    url = checkList_.value("serverPath", std::string()) + checkList_.value("gameName", std::string()) + "/" +
          platformFolder() + "/" + entry.folder + "/" + entry.name;
  }
  engine::print("剩余文件数：{} | 开始下载文件:{}", downFileList_.size(), url);
  engine::HttpRequest req;
  req.method = engine::HttpRequest::Method::Get;
  req.url = url;
  req.timeoutSeconds = kFileTimeoutSeconds;
  std::weak_ptr<SGDown> weak = weak_from_this();
  engine::HttpRequestId id = engine::http().send(req, [weak, entry](const engine::HttpResponse& reply) {
    // Held for the call: a failure makes the manager forget the job while it still runs.
    if (std::shared_ptr<SGDown> self = weak.lock()) self->onReply(entry, reply);
  });
  if (id == 0) {
    downing_ = false;
    engine::printError("文件[{}]下载失败: the request could not be made", entry.name);
    fail();
  }
}

void SGDown::checkFiles() {
  // Set first, because the next time the queue is empty downNext() must finish the job instead of
  // comparing again.
  checked_ = true;
  const std::string listPath = updatePath_ + config_->filePath;
  engine::print("壳文件准备检查中...{}", engine::fileUtils().isFileExist(listPath));
  std::optional<std::string> text = engine::fileUtils().readFile(listPath);
  checkList_ = text ? engine::Json::decode(*text).value_or(json()) : json();
  if (!checkList_.is_object()) {
    engine::printError("[{}] the check list {} is not readable", kTag, listPath);
    return fail();
  }
  // Every file's address is made of these two: of another kind, no file could ever be fetched.
  for (const char* key : {"serverPath", "gameName"}) {
    if (auto it = checkList_.find(key); it != checkList_.end() && !it->is_string()) {
      engine::printError("[{}] the check list's {} is not a text", kTag, key);
      return fail();
    }
  }
  const json assets = checkList_.value("assetsPath", json::object());
  const json she = checkList_.value("she", json::object());
  if (!assets.is_object() || !she.is_object()) {
    engine::printError("[{}] the check list lacks assetsPath or she", kTag);
    return fail();
  }
  std::deque<Entry> list;
  for (auto it = she.begin(); it != she.end(); ++it) {
    const std::string& key = it.key();
    // The folder key ends at the first "_"; the file name may hold more of them.
    auto cut = key.find('_');
    // For "res_main_bg.png" the folder key is "res" and the name "main_bg.png". Without a "_" the
    // name stays empty and the check below fails the whole job.
    const std::string folderKey = cut == std::string::npos ? key : key.substr(0, cut);
    const std::string name = cut == std::string::npos ? std::string() : key.substr(cut + 1);
    auto folder = assets.find(folderKey);
    const json& entry = it.value();
    if (folder == assets.end() || !folder->is_string() || name.empty() || !entry.is_object() ||
        !entry.contains("c") || !entry["c"].is_string()) {
      engine::printError("[{}] check list entry [{}] is incomplete", kTag, key);
      return fail();
    }
    const std::string relative = folder->get<std::string>() + "/" + name;
    if (!isSafeRelativePath(relative)) {
      engine::printError("[{}] check list entry [{}] names a path outside the game's folder: refused", kTag, key);
      return fail();
    }
    list.push_back(Entry{false, folder->get<std::string>(), name, lower(entry["c"].get<std::string>())});
  }
  engine::print("服务器文件个数统计:{}", list.size());
  // Goes backwards so that an erase does not shift the indexes still to visit. A file that yields
  // no hash stays queued; with 3 listed and 1 matching, loadMax_ becomes 2.
  for (std::size_t i = list.size(); i-- > 0;) {
    std::optional<std::string> md5 = engine::fileUtils().md5File(targetOf(list[i]));
    if (md5 && *md5 == list[i].md5) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  downFileList_ = std::move(list);
  loadMax_ = static_cast<int>(downFileList_.size());
  engine::print("文件对比后需要更新的个数为:{}", loadMax_);
  downNext();
}

void SGDown::onReply(const Entry& entry, const engine::HttpResponse& reply) {
  downing_ = false;
  if (!reply.completed || reply.status != 200) {
    engine::print("文件[{}]下载失败", entry.name);
    // The same file is asked for again at once, until it arrives or the job is stopped.
    return downNext();
  }
  // Popped only after a reply with status 200, which is why a failed request finds the same file
  // at the front again.
  if (!downFileList_.empty()) downFileList_.pop_front();
  if (!entry.checkList && engine::FileUtils::md5(reply.body) != entry.md5) {
    engine::printError("[{}] 文件[{}] MD5 does not match the check list: not kept", kTag, entry.name);
    if (!isStopDown_) fail();
    return;
  }
  if (!store(entry, reply.body)) {
    engine::printError("[{}] 文件[{}] could not be written", kTag, entry.name);
    if (isStopDown_) return;
    std::weak_ptr<SGDown> weak = weak_from_this();
    // The error is reported only when the alert is answered. Until then the manager's record, if
    // still there, counts as running, and pushConfig() for this game starts nothing.
    engine::showAlert("提示", "小游戏进入失败,请检查存储空间是否足够[或重启游戏试试]", {"OK"}, [weak](int) {
      if (std::shared_ptr<SGDown> self = weak.lock()) self->fail();
    });
    return;
  }
  downNext();
}

bool SGDown::store(const Entry& entry, const std::string& body) {
  const std::string target = targetOf(entry);
  const std::string dir = parentOf(target);
  if (!dir.empty() && !engine::fileUtils().createDirectory(dir)) return false;
  return engine::fileUtils().writeFileAtomic(target, body);
}

// The caller must hold a shared_ptr to the job: downError_() erases the manager's record and
// afterwards still uses config_, which it gets by reference.
void SGDown::fail() {
  isStopDown_ = true;
  sgdownManager.downError_(config_);
}

}  // namespace core
