// The exit prompt: a scene that binds the hardware back key asks the player whether to leave the
// app. In hub mode some channels have their own exit screen in the channel SDK, which is used
// instead. No scene of this game binds the back key.
#pragma once

#include <memory>

namespace engine {
class Node;
}

namespace core {

inline constexpr const char* kExitTitle = "温馨提示";
inline constexpr const char* kExitText = "您是否确定退出应用？";

// Binds the back key to showExitAlert while `target` is alive and on screen.
void addExitFun(engine::Node* target);
// Unbinds the back key when `target` is the node that bound it.
void removeExitFun(engine::Node* target);
// "YES" signs out (the analytics point "singOut") and ends the application; "NO" closes the alert.
void showExitAlert();

}  // namespace core
