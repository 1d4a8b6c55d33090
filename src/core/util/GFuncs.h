// `GFuncs`: putting windows on screen (showWin on the running scene, showTip beside a node) and a
// few small helpers for screens: angles, hit tests, text splitting, CSV tables, stock wobble and
// pulse actions, number clamps and a label refresh that works around stale text textures.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Label;
}  // namespace engine

namespace core::GFuncs {

inline constexpr int kWindowZ = 9999;

// Adds the window to the running scene at z-order z. False (logged) without a window or a scene.
bool showWin(const std::shared_ptr<engine::Node>& window, int z = kWindowZ);

// Adds a window to the node's parent (to the node itself when it has no parent) at 9999; false
// (logged) when there is no node.
bool addBeside(engine::Node* node, const std::shared_ptr<engine::Node>& window);

// Makes a window of class T (its init runs first), stands it beside the node, then hands it cfg.
template <typename T, typename Cfg>
std::shared_ptr<T> showTip(engine::Node* node, const Cfg& cfg) {
  auto window = engine::createNode<T>();
  if (!window) {
    engine::printError("GFuncs.showTip: the window could not be made");
    return nullptr;
  }
  if (!addBeside(node, window)) return nullptr;
  window->setInfo(cfg);
  return window;
}
template <typename T, typename Cfg, typename N>
std::shared_ptr<T> showTip(const std::shared_ptr<N>& node, const Cfg& cfg) {
  return showTip<T>(static_cast<engine::Node*>(node.get()), cfg);
}

// On Android the host app shows a native toast; elsewhere nothing happens.
void showToast(const std::string& text);
// The direction of the vector from start to end, in degrees (0 along +x, counter-clockwise).
float getPDegree(engine::Vec2 start, engine::Vec2 end);
// Edges count as inside.
bool containsPoint(const engine::Rect& rect, engine::Vec2 point);
// Appends to `collector` the pieces of `text` between any of the characters of `separators`
// (single bytes), dropping empty pieces; returns the collector.
std::vector<std::string>& split(const std::string& text, const std::string& separators,
                                std::vector<std::string>& collector);
// A table file: row 1 field names, row 2 notes, row 3 field types ("number", "boolean", else text),
// data from row 4 keyed by the number in the first column. A missing file yields an empty table.
std::map<long long, nlohmann::json> loadCsvFile(const std::string& path);

// Scale by 3 in 0.01 s, back to 1 in 0.2 s, a wobble, 0.3 s rest, a wobble.
std::shared_ptr<engine::Action> getShakeAction();
// Five times: -5 degrees in 0.05 s, +5 in 0.03 s, +5 in 0.05 s, -5 in 0.03 s.
std::shared_ptr<engine::Action> getRotateLRAction();
// Scale to `large` in 0.5 s, then to `small` in 0.2 s.
std::shared_ptr<engine::Action> getLargeSmallAction(float large = 1.1f, float small = 1.f);

inline double getNotZeroNum(double n) { return n == 0 ? 1 : n; }
inline double getRangeNum(double value, double min, double max) {
  return value < min ? min : (value > max ? max : value);
}

// Sets a label's text. On Android and desktops the label is first nudged by `nudge` along x (or y)
// away from where it first stood, or back there when it is away, so the changed text is redrawn.
void setLableStr(const std::shared_ptr<engine::Label>& label, const std::string& text, bool alongX = true,
                 float nudge = 0.1f);

}  // namespace core::GFuncs
