#pragma once

#include <memory>
#include <optional>

#include "platform/game_backend.h"
#include "platform/server_url.h"

// The backend thaw plays on, in a window or headless: the game server at `server`, or the embedded one in
// the player's data folder, behind the outbox that keeps every save and payout that fails to go out until
// it does.
std::shared_ptr<GameBackend> ChosenGameBackend(const std::optional<ServerUrl>& server);

// What the game plays on over `backend`: the outbox in front of it, and nothing that waits for a reply.
// The frame loop calls the backend and goes on drawing and playing; each reply reaches the game through
// the main-thread queue in whichever frame it arrives, as on a phone, where a slow network must never
// freeze the screen (and a browser has no way to wait at all). Only the simulator steps replies in game
// time, for scenarios that play the same at every run.
std::shared_ptr<GameBackend> GameBackendForPlay(std::shared_ptr<GameBackend> backend);
