// Opening a web link in the player's browser. Only http and https links are opened; the link goes
// to the desktop's opener as one argument of a new process, never through a shell, so nothing in
// it can become a command. A headless run only logs the link.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// True for an http:// or https:// link with a host and no spaces or control characters.
bool isWebUrl(const std::string& url);

// Hands the link on; false when it is refused or could not be handed on (logged either way).
bool openURL(const std::string& url);

// Replaces the hand-over (after the link check); an empty function restores the desktop opener.
using UrlOpener = std::function<bool(const std::string&)>;
void setUrlOpener(UrlOpener opener);

// Starts argv[0] (looked up on PATH) with the given arguments as a process of its own that this
// one never waits for; true when it started.
bool launchDetached(const std::vector<std::string>& argv);

}  // namespace engine
