// Loading and saving the save tree `userData` (UserData.h) as the encrypted file "data.dat": the
// core settings `sysData` with their defaults, the listener that turns the tree into its stored form
// (JSON text, then XXTEA under the deployment's save key), and the copy of server replies into the
// tree. Every save rewrites the whole file at once, atomically; an unreadable file is kept aside.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/state/PersistedState.h"

namespace core {

inline constexpr const char* kSaveFileName = "data.dat";

// Loads the tree (or starts empty) and fills the absent settings with their defaults. Writes nothing.
void initUserData();
// Writes the whole tree; when a type is given, then sends `clientSaveData` {type}. False when the
// file could not be written (logged; the tree in memory is unchanged, the old file stays).
bool saveUserData(const std::optional<std::string>& type = std::nullopt);

// Copies the fields of a server reply (all but function_id and result) into `data`, then saves.
void protocol2data(nlohmann::json& data, const nlohmann::json& proto);
// The same into the subtree of `data` named by the protocol id (as text).
void protocol2dataByPID(nlohmann::json& data, const nlohmann::json& proto, const nlohmann::json& protocolId);

// The persisted-state listener of the save file.
std::optional<nlohmann::json> userDataListener(const engine::PersistedEvent& event);
// The service that holds "data.dat".
engine::PersistedState& userDataStore();

// A clean process state for tests: an empty tree and a store that reads the environment afresh.
void resetUserData();

}  // namespace core
