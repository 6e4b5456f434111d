#pragma once

#include <memory>
#include <optional>

#include "platform/game_backend.h"
#include "platform/server_url.h"

// The backend thaw plays on, in a window or headless: the game server at `server`, or the embedded one in
// the player's data folder. Each reply is taken in the frame after its call, as on a phone with a good
// connection, and the outbox keeps every save and payout that fails to go out until it does.
std::shared_ptr<GameBackend> ChosenGameBackend(const std::optional<ServerUrl>& server);
