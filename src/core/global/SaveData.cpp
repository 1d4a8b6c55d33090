/*
 * Moves the save tree between memory and disk. The store is set up on first use with
 * userDataListener, through which both directions pass: a save encodes the tree to JSON text,
 * encrypts it and wraps it as binary, and a load undoes those steps in reverse. initUserData has
 * to run before the settings are read, since it replaces userData whole and then fills sysData.
 * The protocol copies write into the caller's json and then save userData, so only a target inside
 * that tree reaches the file.
 */
#include "core/global/SaveData.h"

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Log.h"
#include "engine/crypto/Xxtea.h"
#include "engine/io/FileUtils.h"
#include "engine/json/Json.h"

namespace core {
namespace {

using nlohmann::json;

struct SysDefault {
  const char* key;
  json value;
};

// In the order they are filled.
const SysDefault* sysDefaults(std::size_t& count) {
  static const SysDefault table[] = {
      {"yinxiao", true}, {"yinyue", true}, {"xiaoxi", true}, {"tixinIndex", 1}, {"yinxiaoNum", 100}, {"yinyueNum", 50},
  };
  count = std::size(table);
  return table;
}

// nlohmann::json keeps signed, unsigned and floating numbers as separate types, so numbers are
// compared as one group: a stored 50.5 is accepted for the default 50, where comparing type()
// alone would reset it.
bool sameKind(const json& stored, const json& fallback) {
  if (fallback.is_boolean()) return stored.is_boolean();
  if (fallback.is_number()) return stored.is_number();
  return stored.type() == fallback.type();
}

void fillSysData() {
  json& sys = userData["sysData"];
  if (!sys.is_object()) {
    // An absent sysData was just created as null by operator[]; that is the normal first run and
    // is not logged.
    if (!sys.is_null()) engine::printError("save data: sysData is not a table; using the default settings");
    sys = json::object();
  }
  std::size_t count = 0;
  const SysDefault* table = sysDefaults(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto it = sys.find(table[i].key);
    if (it == sys.end()) {
      sys[table[i].key] = table[i].value;
    } else if (!sameKind(*it, table[i].value)) {
      // Read as a switch or a volume on every sound; a value of another kind would stop the audio.
      engine::printError("save data: sysData.{} has the wrong type; using the default", table[i].key);
      *it = table[i].value;
    }
  }
}

engine::PersistedState& store() {
  static engine::PersistedState s;
  return s;
}

// Stays false while init fails, so the next call of userDataStore tries again.
bool storeReady = false;

void copyFields(json& into, const json& proto, const std::string* pid) {
  for (auto it = proto.begin(); it != proto.end(); ++it) {
    if (it.key() == "function_id" || it.key() == "result") continue;
    if (pid)
      engine::print("<<<转换PID:[{}]>>>key:[{}]", *pid, it.key());
    else
      engine::print("<<<转换>>>key:[{}]", it.key());
    into[it.key()] = it.value();
  }
}

}  // namespace

std::optional<json> userDataListener(const engine::PersistedEvent& event) {
  if (event.errorCode) {
    engine::printError("error {} ", *event.errorCode);
    return std::nullopt;
  }
  const std::string& key = config::settings().xxteaKey;
  if (event.name == "save") {
    if (!engine::Json::withinDepth(event.values)) {
      // Written out it could never be read back: keep the file that is there.
      engine::printError("save data: the tree is nested deeper than {} levels; not saved", engine::Json::kMaxDepth);
      return std::nullopt;
    }
    std::string cipher = engine::Xxtea::encrypt(engine::Json::encode(event.values), key);
    // Cipher bytes are in general not valid UTF-8 text, so they travel as a binary value; the load
    // branch accepts no other kind.
    return json{{"data", json::binary(std::vector<std::uint8_t>(cipher.begin(), cipher.end()))}};
  }
  if (event.name == "load") {
    // A record that is no object takes end() here, so one test covers both it and a missing field.
    auto data = event.values.is_object() ? event.values.find("data") : event.values.end();
    if (data == event.values.end() || !data->is_binary()) {
      engine::printError("save data: the stored record has no data");
      return std::nullopt;
    }
    const auto& bin = data->get_binary();
    auto text = engine::Xxtea::decrypt(std::string_view(reinterpret_cast<const char*>(bin.data()), bin.size()), key);
    if (!text) {
      engine::printError("save data: the stored data does not decrypt");
      return std::nullopt;
    }
    auto tree = engine::Json::decode(*text);
    if (!tree || !tree->is_object()) {
      if (tree) engine::printError("save data: the stored tree is not a table");
      return std::nullopt;
    }
    return tree;
  }
  engine::printError("save data: unknown listener event '{}'", event.name);
  return std::nullopt;
}

engine::PersistedState& userDataStore() {
  if (!storeReady) storeReady = store().init(kSaveFileName, &userDataListener);
  return store();
}

void initUserData() {
  engine::PersistedState& s = userDataStore();
  // Also when no file is there: something else in its place is moved aside by the load.
  std::optional<json> tree = s.load();
  userData = tree ? std::move(*tree) : json::object();
  fillSysData();
}

// The message goes out even after a failed write; only the return value tells the two apart.
bool saveUserData(const std::optional<std::string>& type) {
  bool ok = userDataStore().save(userData);
  if (type) {
    MsgPayload payload(CoreMesgType::clientSaveData);
    payload.set("type", *type);
    message.sendMessage(payload);
  }
  return ok;
}

// A null target is accepted because the first assignment by key turns it into an object; another
// kind would make nlohmann::json throw.
void protocol2data(json& data, const json& proto) {
  if (!proto.is_object() || !(data.is_object() || data.is_null())) {
    engine::printError("protocol2data: the reply and the target must be tables");
    return;
  }
  copyFields(data, proto, nullptr);
  saveUserData();
}

void protocol2dataByPID(json& data, const json& proto, const json& protocolId) {
  if (protocolId.is_null()) {
    engine::printError("协议ID,不能为空");
    return;
  }
  if (!proto.is_object() || !(data.is_object() || data.is_null())) {
    engine::printError("protocol2dataByPID: the reply and the target must be tables");
    return;
  }
  // Text is used as it stands because encoding would add quotes: the number 1001 and the string
  // 1001 both name the subtree 1001.
  const std::string pid = protocolId.is_string() ? protocolId.get<std::string>() : engine::Json::encode(protocolId);
  json& sub = data[pid];
  if (!sub.is_object()) sub = json::object();
  copyFields(sub, proto, &pid);
  saveUserData();
}

void resetUserData() {
  userData = json::object();
  // Makes the fresh store go through init again, with its listener, before its next use.
  storeReady = false;
  store() = engine::PersistedState();
  engine::fileUtils().resetWritablePath();
}

}  // namespace core
