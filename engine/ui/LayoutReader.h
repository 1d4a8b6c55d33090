// Builds a widget tree from a layout file (JSON, described in LAYOUT.md beside this file) and finds
// widgets in it by name. Screens keep their layout in files so positions and images can change
// without touching code. A missing or malformed file, or a root of unknown type, is logged and
// gives no tree; a widget of unknown type, or a field of the wrong kind, is logged and skipped.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class LayoutReader {
 public:
  // A layout file through the resource search paths; nullptr (logged) when it cannot be used.
  static std::shared_ptr<Widget> load(const std::string& path);
  // The same from JSON text; `source` names it in log lines.
  static std::shared_ptr<Widget> loadFromString(const std::string& json, const std::string& source = "<text>");

  // Depth-first search of the tree from `root` (included) by name, looking into list views' items
  // even while they are scrolled out of view. nullptr when there is none.
  static Widget* seekWidgetByName(Node* root, const std::string& name);
  static Widget* seekWidgetByTag(Node* root, int tag);
  // The found widget as a shared T (nullptr when missing or of another class).
  template <typename T>
  static std::shared_ptr<T> seek(Node* root, const std::string& name) {
    Widget* w = seekWidgetByName(root, name);
    return w ? std::dynamic_pointer_cast<T>(w->shared_from_this()) : nullptr;
  }
};

}  // namespace engine::ui
