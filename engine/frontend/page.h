#pragma once

#include <functional>
#include <optional>
#include <string>

// What a web page offers the game beyond its window: the browser's frame callback, and the data folder kept
// in IndexedDB. Only the web build has these.
namespace engine::frontend::page {

// Calls `frame` with the seconds since the last call, at the display's pace (requestAnimationFrame), for
// as long as the page is open, and returns at once: the browser, not a loop, runs the frames. The page
// hears when the first one is drawn (Module.onFirstFrame), to take its loading bar away.
void RunEveryFrame(std::function<void(float seconds)> frame);

// Writes the data folder's latest changes through to IndexedDB, where they survive a reload, closing the
// tab and the browser being killed in the background. It runs after the call returns; one asked for while
// another is under way runs when that one ends.
void KeepDataFolder();

// The game server the page plays on (web/pre.js chooses it: ?server=URL, the one chosen before, or the
// page's own origin when thaw-backend serves it); none for the game's own backend.
std::optional<std::string> ServerAddress();

// Tells the page that the game cannot run, in words for the player.
void ShowFault(const std::string& message);

}  // namespace engine::frontend::page
