// Small pieces every dialog of the game is made of: push buttons wired with the shared click feel,
// nine-slice buttons with a caption image, and leaving for a scene named by its module.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Geometry.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

namespace zolvi::dialogparts {

// A push button of one image at a scale, named, wired through the click effect (which grows it
// from that scale while held).
std::shared_ptr<engine::ui::Button> pushButton(const std::string& image, const std::string& name,
                                               std::function<void()> onClick, float scale = 1.f);
// A nine-slice button of a size with a caption image on its centre, wired the same way.
std::shared_ptr<engine::ui::Button> frameButton(const std::string& image, const engine::Rect& insets,
                                                engine::Size size, const std::string& caption,
                                                const std::string& name, std::function<void()> onClick);
// Scales a dialog's frame down, about its centre, so that it stands whole on a screen narrower or
// lower than the frame (a 5:4 screen is 960 units wide); a frame that fits keeps its scale.
void fitOnScreen(engine::Node& frame, engine::Size screen);
// Moves a node so that its box lies inside the screen (a button whose picture is larger than the
// margin it was placed at); one that already lies inside stays where it is.
void keepOnScreen(engine::Node& node, engine::Size screen);
// Replaces the running scene with a new scene of the module; false (logged) when it gives none.
// The replacement happens between frames, so the caller's nodes stay valid until it returns.
bool replaceSceneWith(const std::string& module);

}  // namespace zolvi::dialogparts
