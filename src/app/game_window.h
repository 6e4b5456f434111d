#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/server_url.h"

// How the windowed game runs, from the command line.
struct WindowedRun {
    glm::ivec2 windowSize{540, 960};
    bool fullscreen = false;
    bool muted = false;
    // Writes the frame at this time of the game clock to this PNG file, then ends.
    std::optional<std::string> screenshotFile;
    float screenshotAfter = 0.0f;
    // The game server to play on; the game's own backend when empty.
    std::optional<ServerUrl> server;
};

// Plays the game in a window until the player closes it or the game ends itself. Returns the exit
// status; without a display it says so and how to play headless.
int RunInWindow(const WindowedRun& run);
