#pragma once

#include <string>

#include "platform/games_service.h"
#include "platform/promise.h"
#include "services/player.h"
#include "services/publisher_data.h"

// Opens the player's backend account at start-up and signs in to the platform games service.
namespace LoginService {

// "There's been and error login to Games Services!"
inline const std::string GamesServicesLoginErrorMessage =
    std::string("There's been and error login to ") + GamesService::DisplayName + "!";

// Logs in with this device's identifier, making the account on a first start, and fills from the one
// reply, in this order: the publisher data, the player id, the player's records (keys the backend
// lacks keep a new player's values) and the lives and coins balances. Resolves once all is filled.
//
// A reply the game cannot start with rejects the promise, keeping what the steps before had filled:
// title data without the publisher data or with an unusable one (PublisherDataService), a balance
// of a currency other than LV and CO, or balances lacking LV or CO (the title must define both; a
// player without lives or coins would fail every later change of them). A backend error rejects with
// the backend's message. Both references must outlive the reply; the game model lives for the run.
Promise<void> BackendCustomIDLogin(Player& player, PublisherData& publisherData);

// Makes the games service the active provider and signs the local player in; rejects with
// GamesServicesLoginErrorMessage when the sign-in fails.
Promise<void> GamesServicesLogin();

}  // namespace LoginService
