// The core's message names on the bus. Some values differ from their keys ("coreshowFloatMsg").
#pragma once

#include <string>

namespace core::CoreMesgType {

// Gives senders and listeners one shared spelling for each message name, so that a misspelt name
// fails to compile instead of silently matching nothing. Being inline, each constant is a single
// object across all the sources that include it.
inline const std::string onEnterBackground = "onEnterBackground";
inline const std::string onEnterForeground = "onEnterForeground";
inline const std::string clientSaveData = "clientSaveData";
inline const std::string httpData = "httpData";
inline const std::string httpDataError = "httpDataError";
inline const std::string httpFailed = "httpFailed";
inline const std::string httpOperatingFailed = "httpOperatingFailed";
inline const std::string justReLogin = "justReLogin";
inline const std::string showFloatMsg = "coreshowFloatMsg";
inline const std::string closeCoreVQFloatTip = "closeCoreVQFloatTip";
inline const std::string showChildLockView = "showChildLockView";
// The text is not the constant's name, here and in hideWaiting, so a literal "showWaiting" would
// not equal it.
inline const std::string showWaiting = "core_showWaitingDialog_msg";
inline const std::string hideWaiting = "core_hideWaitingDialog_msg";
// This and the next two differ from their names only in letter case, which string comparison does
// not ignore.
inline const std::string checkFileOk = "checkfileok";
inline const std::string checkFileIng = "checkfileing";
inline const std::string checkFileError = "checkfileerror";
inline const std::string socketData = "socketData";
inline const std::string socketStateChange = "socketStateChange";
inline const std::string socketErr = "socketErr";
inline const std::string shareCallBackResult = "core_shareCallBackResult";

}  // namespace core::CoreMesgType
