#pragma once

#include <string>

#include "platform/promise.h"
#include "rules/play_types.h"
#include "services/player.h"

// What a hint costs and its payment. The coins leave the balance shown only once the backend has taken
// the subtraction, or kept it to send again: a hint the backend refuses (too few coins on its side) is
// neither paid nor shown.
namespace hint_purchase {

// The coins the next hint of this play costs: none for the first hint of a play in the first
// Config::freeHintLevels levels, Config::hintCost otherwise.
int Price(LevelID levelID, int hintsShownInPlay);
// How many coins the player lacks for `price`; 0 when the balance pays it.
int CoinsNeeded(const Player& player, int price);
// Subtracts `price` coins on the backend under `transactionId`, so that however often the outbox
// sends it, it is paid once. Resolves once the backend has taken it or kept it for a later try, and
// then lowers player.coins; rejects with the backend's message when it refused, and the balance shown
// stays. A price of 0 resolves at once and sends nothing.
Promise<void> Pay(Player& player, int price, const std::string& transactionId);

}  // namespace hint_purchase
