// The device identifier: a random UUID (version 4) made on the first start and kept in a file of the
// writable directory, so every later start, and every report to the server, names the same device.
// It is not derived from anything on the machine, so it says nothing about the player.
#pragma once

#include <string>

namespace engine {

// The identifier kept in `dir` (made, with the directory, when there is none). A file that holds no
// identifier, or anything that is not a file, is moved aside (".bad") and a new one is kept. A file
// that cannot be read is left as it is and the run gets an identifier of its own, as does a run
// whose identifier cannot be written; each is logged, and the identifier answers for the rest of
// the process.
std::string deviceId(const std::string& dir);
// Forgets what this process has read, as if it started afresh (tests).
void forgetDeviceIds();

// A new random UUID v4 in lower-case hexadecimal, 8-4-4-4-12.
std::string makeUuidV4();
// True for text of the form 8-4-4-4-12 hexadecimal digits.
bool isUuidText(const std::string& text);

}  // namespace engine
