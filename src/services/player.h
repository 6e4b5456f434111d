#pragma once

#include <string>

#include "services/currency.h"
#include "services/player_data.h"

// The player of this device: one for the whole run, owned by the game model.
struct Player {
    // The backend's player identifier, also the analytics user id; empty until the login has succeeded.
    std::string id;
    PlayerData data;
    // The balances are the backend's currencies, never part of the stored records.
    Currency lives{CurrencyCode::LV, 0};
    Currency coins{CurrencyCode::CO, 0};
};
