/*
 * Helpers for screens: placing windows, measuring angles, splitting text, reading CSV tables,
 * ready-made actions and setting label texts. Most work only on their arguments; the window
 * functions change the scene tree, and setLableStr alone remembers something between calls, the
 * first position of each label. loadCsvFile relies on csvFields and toNumber for its cells, and
 * getShakeAction is built from getRotateLRAction.
 */
#include "core/util/GFuncs.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/device/Platform.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace core::GFuncs {

// A null window is refused with a log line, so a caller can pass the result of a create call
// straight in. A window that already has a parent is refused as well, and it stays where it is.
bool showWin(const std::shared_ptr<engine::Node>& window, int z) {
  if (!window) {
    engine::printError("GFuncs.showWin: no window");
    return false;
  }
  if (window->getParent()) {
    engine::printError("GFuncs.showWin: the window stands somewhere already");
    return false;
  }
  auto scene = engine::director().getRunningScene();
  if (!scene) {
    engine::printError("GFuncs.showWin: no running scene");
    return false;
  }
  scene->addChild(window, z);
  return true;
}

bool addBeside(engine::Node* node, const std::shared_ptr<engine::Node>& window) {
  if (!node) {
    engine::printError("GFuncs.showTip: no node to stand beside");
    return false;
  }
  // A node without a parent takes the window as its own child.
  engine::Node* parent = node->getParent() ? node->getParent() : node;
  parent->addChild(window, kWindowZ);
  return true;
}

void showToast(const std::string& text) {
  // No host app stands behind this build; on a pretended Android the request is only logged.
  if (engine::platformName() == "android") engine::printInfo("showToast: {}", text);
}

float getPDegree(engine::Vec2 start, engine::Vec2 end) {
  // The angle is measured from the positive x axis, from -180 to 180: from (0,0) to (0,5) gives
  // 90. Equal points give 0.
  return static_cast<float>(std::atan2(end.y - start.y, end.x - start.x) * 180.0 / std::numbers::pi);
}

bool containsPoint(const engine::Rect& rect, engine::Vec2 point) { return rect.containsPoint(point); }

// Each character of `separators` separates on its own, and empty pieces are dropped: "a,,b;" with
// ",;" adds "a" and "b". The pieces are appended to what `collector` already holds.
std::vector<std::string>& split(const std::string& text, const std::string& separators,
                                std::vector<std::string>& collector) {
  std::string piece;
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      if (!piece.empty()) collector.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  if (!piece.empty()) collector.push_back(piece);
  return collector;
}

namespace {

// Each comma separates, as quotation marks have no special meaning here. Empty fields are kept, so
// "a,,b" gives three, and even an empty line gives one, which is why the caller may read
// fields[0].
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ',') {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

bool toNumber(const std::string& s, double& out) {
  // Needed because strtod on an empty text stops at the terminator, which the last test would take
  // for success.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole text must be a number: "12a" is refused, though `out` then already holds 12.
  return end && *end == '\0';
}

}  // namespace

// Row 1 holds the column names, row 3 the types, and data starts at row 4; row 2 is not used. An
// unreadable file gives an empty table.
std::map<long long, nlohmann::json> loadCsvFile(const std::string& path) {
  std::map<long long, nlohmann::json> table;
  std::string full = engine::resolveResource(path);
  auto bytes = engine::fileUtils().readFile(full.empty() ? path : full);
  if (!bytes) {
    engine::printError("GFuncs.loadCsvFile: cannot read {}", path);
    return table;
  }
  std::istringstream in(*bytes);
  std::string line;
  std::vector<std::string> names, types;
  for (int row = 1; std::getline(in, line); ++row) {
    auto fields = csvFields(line);
    if (row == 1) names = fields;
    if (row == 3) types = fields;
    // Blank lines are skipped but still counted, so a row number in the log is the line number in
    // the file.
    if (row < 4 || line.empty() || line == "\r") continue;
    double key = 0;
    if (!toNumber(fields[0], key)) {
      engine::printError("GFuncs.loadCsvFile: {} row {} has no number in its first column", path, row);
      continue;
    }
    nlohmann::json record = nlohmann::json::object();
    // A short row simply lacks its last columns, and fields beyond the named columns are dropped.
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
      const std::string type = i < types.size() ? types[i] : "";
      if (type == "number") {
        double v = 0;
        // A cell that is no number becomes null, which keeps it apart from a real 0.
        record[names[i]] = toNumber(fields[i], v) ? nlohmann::json(v) : nlohmann::json(nullptr);
      } else if (type == "boolean") {
        record[names[i]] = fields[i] == "true" || fields[i] == "1";
      } else {
        record[names[i]] = fields[i];
      }
    }
    // The key loses any fraction, so 7.9 is stored under 7, and a later row with the same key
    // replaces the earlier one.
    table[static_cast<long long>(key)] = std::move(record);
  }
  return table;
}

std::shared_ptr<engine::Action> getRotateLRAction() {
  // The turns add up to -5 + 5 + 5 - 5 = 0, so the node ends at its starting angle. One round
  // takes 0.16 s, all five 0.8 s.
  auto once = engine::Sequence::create(engine::RotateBy::create(0.05f, -5.f), engine::RotateBy::create(0.03f, 5.f),
                                       engine::RotateBy::create(0.05f, 5.f), engine::RotateBy::create(0.03f, -5.f));
  return engine::Repeat::create(once, 5);
}

std::shared_ptr<engine::Action> getShakeAction() {
  // ScaleBy multiplies the current scale by 3, but ScaleTo then sets it to 1, so a node that had
  // another scale does not get it back.
  return engine::Sequence::create(engine::ScaleBy::create(0.01f, 3.f), engine::ScaleTo::create(0.2f, 1.f),
                                  getRotateLRAction(), engine::DelayTime::create(0.3f), getRotateLRAction());
}

std::shared_ptr<engine::Action> getLargeSmallAction(float large, float small) {
  return engine::Sequence::create(engine::ScaleTo::create(0.5f, large), engine::ScaleTo::create(0.2f, small));
}

void setLableStr(const std::shared_ptr<engine::Label>& label, const std::string& text, bool alongX, float nudge) {
  if (!label) return;
  const std::string& platform = engine::platformName();
  const bool nudges = platform == "android" || platform == "windows" || platform == "mac" || platform == "linux";
  if (nudges) {
    // Each label's first position, kept only while the label lives.
    static std::map<const engine::Label*, std::pair<std::weak_ptr<engine::Label>, engine::Vec2>> firstPos;
    // The map is keyed by address, so entries of dead labels must go first; otherwise a new label
    // at a reused address would inherit the old position.
    for (auto it = firstPos.begin(); it != firstPos.end();) it = it->second.first.expired() ? firstPos.erase(it) : ++it;
    // try_emplace leaves an existing entry alone, so home stays the position seen at the first
    // call.
    auto [it, fresh] = firstPos.try_emplace(label.get(), label, label->getPosition());
    (void)fresh;
    const engine::Vec2 home = it->second.second;
    const engine::Vec2 now = label->getPosition();
    const bool away = alongX ? now.x != home.x : now.y != home.y;
    // Successive calls alternate: with home x 100 and a nudge of 1 the label stands at 101, 100,
    // 101. A label that other code moved along this axis also counts as away and is put back to
    // home.
    if (away) {
      if (alongX) label->setPositionX(home.x);
      else label->setPositionY(home.y);
    } else if (alongX) {
      label->setPositionX(home.x + nudge);
    } else {
      label->setPositionY(home.y + nudge);
    }
  }
  label->setString(text);
}

}  // namespace core::GFuncs
