/*
 * Moves the player record between the fields of the global ZVPlayer, the zolviData subtree of
 * core::userData, and the save file or the server. One field list, forEachField, drives loading,
 * saving and the key listing, so the three cannot drift apart. Loading runs from loadModule
 * through loadField to the read overload for the field's type, and unusable values fall back to
 * defaults in field and tree alike. Saving copies the fields back into the tree before the file is
 * written, while the upload sends the tree as it stands. After releaseZVPlayer, saving is refused
 * until loadModule runs again.
 */
#include "zolvi/data/info/ZVPlayer.h"

#include <climits>
#include <cmath>
#include <limits>

#include "config/config.h"
#include "core/global/GlobalClient.h"
#include "core/net/VQHttp.h"
#include "core/protocol/coreprotocol.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/base/Log.h"
#include "zolvi/global/HubMode.h"
#include "zolvi/global/ZolviGlobal.h"
#include "engine/module/ModuleLoader.h"

namespace zolvi {
namespace {

using nlohmann::json;

// Inclusive bounds for int fields; the defaults let every int through.
struct Range {
  int lo = INT_MIN;
  int hi = INT_MAX;
};
constexpr bool kLoaded = true;   // read by loadValues
constexpr bool kMirror = false;  // the sound mirrors: read by the module load only

// Goes back to the tree on every call, so a missing or replaced subtree is recreated as an empty
// object. Null counts as missing and is not logged; any other non-object is logged and discarded.
json& zolviData() {
  json& sub = core::userData["zolviData"];
  if (!sub.is_object()) {
    if (!sub.is_null()) engine::printError("ZVPlayer: zolviData is not a table; starting a new record");
    sub = json::object();
  }
  return sub;
}

// A whole number that fits an int; 3.0 counts, 3.5 does not.
bool readInt(const json& v, int& out) {
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned: converted to int64 first, 18446744073709551615
    // would become -1 and pass.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                               : (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX))
      return false;
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The bounds are tested before the cast, because converting an out-of-range double to int is
    // undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

// Like the overloads below, it leaves out untouched on failure. Those take a Range only so that
// loadField can call them all alike, and ignore it.
bool read(const json& v, int& out, Range r) {
  int n = 0;
  if (!readInt(v, n) || n < r.lo || n > r.hi) return false;
  out = n;
  return true;
}

bool read(const json& v, std::vector<std::string>& out, Range) {
  if (!v.is_array()) return false;
  std::vector<std::string> list;
  // One bad element rejects the whole list; the local copy keeps a half-read list out of the
  // field.
  for (const json& e : v) {
    if (!e.is_string()) return false;
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
  return true;
}

bool read(const json& v, std::vector<std::int64_t>& out, Range) {
  if (!v.is_array()) return false;
  std::vector<std::int64_t> list;
  for (const json& e : v) {
    if (e.is_number_integer() && !(e.is_number_unsigned() && e.get<std::uint64_t>() > INT64_MAX)) {
      // Whole floats are taken as well; the 9e18 limit lies below the int64 maximum of about
      // 9.22e18, so the cast stays defined.
      list.push_back(e.get<std::int64_t>());
    } else if (e.is_number_float() && std::isfinite(e.get<double>()) && e.get<double>() == std::floor(e.get<double>()) &&
               std::fabs(e.get<double>()) < 9e18) {
      list.push_back(static_cast<std::int64_t>(e.get<double>()));
    } else {
      return false;
    }
  }
  out = std::move(list);
  return true;
}

bool read(const json& v, json& out, Range) {
  if (!v.is_object() && !v.is_array()) return false;
  out = v;
  return true;
}

}  // namespace

const ZVPlayerRecord::Keys ZVPlayerRecord::keys{};
ZVPlayerRecord ZVPlayer;

// The one list of fields: save key, default, whether loadValues reads it, and the allowed range.
template <typename Self, typename F>
void ZVPlayerRecord::forEachField(Self& s, const ZVPlayerRecord& d, F&& f) {
  const Keys& k = keys;
  f(s.SleepTime, d.SleepTime, k.SleepTime, kLoaded, Range{1, 3});
  f(s.DiamondNum, d.DiamondNum, k.DiamondNum, kLoaded, Range{});
  f(s.RedPorpNum, d.RedPorpNum, k.RedPorpNum, kLoaded, Range{});
  f(s.BluePorpNum, d.BluePorpNum, k.BluePorpNum, kLoaded, Range{});
  f(s.BbtNum, d.BbtNum, k.BbtNum, kLoaded, Range{});
  f(s.FxxNum, d.FxxNum, k.FxxNum, kLoaded, Range{});
  f(s.HighrqNum, d.HighrqNum, k.HighrqNum, kLoaded, Range{});
  f(s.AllGetNum, d.AllGetNum, k.AllGetNum, kLoaded, Range{});
  f(s.AddRightNum, d.AddRightNum, k.AddRightNum, kLoaded, Range{});
  f(s.ReduceRightNum, d.ReduceRightNum, k.ReduceRightNum, kLoaded, Range{});
  f(s.MultiplyRightNum, d.MultiplyRightNum, k.MultiplyRightNum, kLoaded, Range{});
  f(s.ExceptRightNum, d.ExceptRightNum, k.ExceptRightNum, kLoaded, Range{});
  f(s.AddSubRightRightNum, d.AddSubRightRightNum, k.AddSubRightRightNum, kLoaded, Range{});
  f(s.MulDivRightNum, d.MulDivRightNum, k.MulDivRightNum, kLoaded, Range{});
  f(s.AddSubMulDivRightNum, d.AddSubMulDivRightNum, k.AddSubMulDivRightNum, kLoaded, Range{});
  f(s.AddErrorNum, d.AddErrorNum, k.AddErrorNum, kLoaded, Range{});
  f(s.ReduceErrorNum, d.ReduceErrorNum, k.ReduceErrorNum, kLoaded, Range{});
  f(s.MultiplyErrorNum, d.MultiplyErrorNum, k.MultiplyErrorNum, kLoaded, Range{});
  f(s.ExceptErrorNum, d.ExceptErrorNum, k.ExceptErrorNum, kLoaded, Range{});
  f(s.AddSubErrorNum, d.AddSubErrorNum, k.AddSubErrorNum, kLoaded, Range{});
  f(s.MulDivErrorNum, d.MulDivErrorNum, k.MulDivErrorNum, kLoaded, Range{});
  f(s.AddSubMulDivErrorNum, d.AddSubMulDivErrorNum, k.AddSubMulDivErrorNum, kLoaded, Range{});
  f(s.AddWQuestion, d.AddWQuestion, k.AddWQuestion, kLoaded, Range{});
  f(s.SubWQuestion, d.SubWQuestion, k.SubWQuestion, kLoaded, Range{});
  f(s.MulWQuestion, d.MulWQuestion, k.MulWQuestion, kLoaded, Range{});
  f(s.DivWQuestion, d.DivWQuestion, k.DivWQuestion, kLoaded, Range{});
  f(s.AddSubQuestion, d.AddSubQuestion, k.AddSubQuestion, kLoaded, Range{});
  f(s.MulDivQuestion, d.MulDivQuestion, k.MulDivQuestion, kLoaded, Range{});
  f(s.AddSubMulDivQuestion, d.AddSubMulDivQuestion, k.AddSubMulDivQuestion, kLoaded, Range{});
  f(s.LoginTime, d.LoginTime, k.LoginTime, kLoaded, Range{});
  f(s.SignOutTime, d.SignOutTime, k.SignOutTime, kLoaded, Range{});
  f(s.Levels, d.Levels, k.Levels, kLoaded, Range{});
  f(s.ALLRight_Num, d.ALLRight_Num, k.ALLRight_Num, kLoaded, Range{});
  f(s.IsPlayMusic, d.IsPlayMusic, k.IsPlayMusic, kMirror, Range{});
  f(s.IsPlaySounds, d.IsPlaySounds, k.IsPlaySounds, kMirror, Range{});
  f(s.OldDay, d.OldDay, k.OldDay, kLoaded, Range{});
}

std::vector<std::string> ZVPlayerRecord::allKeys() {
  std::vector<std::string> out;
  const ZVPlayerRecord d;
  forEachField(d, d, [&](const auto&, const auto&, const char* key, bool, Range) { out.emplace_back(key); });
  return out;
}

// A key stored as null counts as present and comes back as null, which loadField then replaces by
// the default.
json& ZVPlayerRecord::getValue(const std::string& key, const json& fallback) {
  json& sub = zolviData();
  auto it = sub.find(key);
  if (it == sub.end()) it = sub.emplace(key, fallback).first;
  return *it;
}

void ZVPlayerRecord::setValue(const std::string& key, const json& value) { zolviData()[key] = value; }

namespace {

// Loads one field; a stored value the game cannot use is logged and replaced by the default, in
// the record and in the tree: counts, the rest-reminder row and the notebooks index tables later.
template <typename T>
bool loadField(ZVPlayerRecord& rec, T& field, const T& fallback, const char* key, Range r) {
  const json def = fallback;
  json& stored = rec.getValue(key, def);
  if (!read(stored, field, r)) {
    engine::printError("ZVPlayer: stored {} is not usable; using the default", key);
    field = fallback;
    stored = def;
    return false;
  }
  return true;
}

}  // namespace

void ZVPlayerRecord::loadValues() {
  const ZVPlayerRecord d;
  forEachField(*this, d, [&](auto& field, const auto& fallback, const char* key, bool loaded, Range r) {
    if (loaded) loadField(*this, field, fallback, key, r);
  });
  // Needs both time lists, so it runs only after every field has been read.
  mendPlayPeriods();
}

// Starts {100, 200} with ends {150, 180, 300} become ends {150, 0}: the third has no start and 180
// lies before 200. Fewer ends than starts is left alone.
void ZVPlayerRecord::mendPlayPeriods() {
  // The ends are read index for index with the starts: an end without its start (the starts were
  // unusable, so read as none) would close the next period before it began.
  bool mended = false;
  if (SignOutTime.size() > LoginTime.size()) {
    // Trimming first keeps LoginTime[k] in bounds in the loop below.
    SignOutTime.resize(LoginTime.size());
    mended = true;
  }
  for (std::size_t k = 0; k < SignOutTime.size(); ++k) {
    if (SignOutTime[k] != 0 && SignOutTime[k] < LoginTime[k]) {
      SignOutTime[k] = 0;  // an end that was never truly seen
      mended = true;
    }
  }
  if (!mended) return;
  engine::printError("ZVPlayer: stored play period ends did not match their starts; those ends are dropped");
  // Only the field was mended so far; this brings the tree into line, without writing the file.
  setValue(keys.SignOutTime, json(SignOutTime));
}

bool ZVPlayerRecord::saveValues() {
  if (released_) {
    engine::printError("ZVPlayer: the record was torn down with the game layer; not saved");
    return false;
  }
  const ZVPlayerRecord d;
  // The loaded flag is ignored here, so the sound mirrors are saved too. Writing key by key
  // preserves unknown keys in the subtree.
  forEachField(*this, d, [&](auto& field, const auto&, const char* key, bool, Range) { setValue(key, json(field)); });
  return core::saveUserData(std::string(MsgType::SynZolviData));
}

void ZVPlayerRecord::saveDataToServer() {
  if (!isHubMode()) return;
  // Read through a const reference, so looking for the login adds no keys to the save tree.
  const json& root = core::userData;
  const json* login = root.is_object() && root.contains("coreUserData") ? &root["coreUserData"] : nullptr;
  if (!login || !login->is_object() || !login->contains("userid")) {
    engine::printError("ZVPlayer: no hub login record; the record is not uploaded");
    return;
  }
  // The data comes from the tree, not the fields: field changes made since the last saveValues are
  // not in the upload.
  json fields{{"function_id", core::coreprotocol::saveSmallGameData},
              {"userid", (*login)["userid"]},
              {"gameid", core::GAME_SERVER_ID},
              {"data", zolviData()}};
  core::https.pushData(fields, core::coreprotocol::smallGameUrl);
}

void ZVPlayerRecord::loadModule() {
  // The only place that lifts the block set by releaseZVPlayer.
  released_ = false;
  zolviData();
  if (isHubMode()) {
    // In hub mode the hub's two switches are written into the tree first, so the loadField calls
    // below pick them up over the stored mirrors. A switch absent from sysData counts as on.
    const json& sys = core::userData["sysData"];
    setValue(keys.IsPlayMusic, sys.value("yinyue", true) ? 1 : 0);
    setValue(keys.IsPlaySounds, sys.value("yinxiao", true) ? 1 : 0);
  }
  const ZVPlayerRecord d;
  // loadValues skips the mirrors, so they are read here; calling loadValues again later leaves
  // them as they are.
  loadField(*this, IsPlayMusic, d.IsPlayMusic, keys.IsPlayMusic, Range{});
  loadField(*this, IsPlaySounds, d.IsPlaySounds, keys.IsPlaySounds, Range{});
  loadValues();
}

void resetZVPlayer() {
  // Assigns in place, so pointers to ZVPlayer stay valid; released_ returns to false as well.
  ZVPlayer = ZVPlayerRecord();
  engine::ModuleLoader::instance().drop(kZVPlayerModule);
}

void releaseZVPlayer() {
  resetZVPlayer();
  // Must follow the reset, which would otherwise clear the flag again.
  ZVPlayer.released_ = true;
}

// The module's value is a ZVPlayerRecord pointer to the global record, not a copy.
ENGINE_MODULE(kZVPlayerModule, []() -> std::any {
  ZVPlayer.loadModule();
  return &ZVPlayer;
});

}  // namespace zolvi
