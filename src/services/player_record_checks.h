#pragma once

#include <string>
#include <vector>

#include "services/player_progression_data.h"
#include "services/player_user_data.h"

// Stored records come from outside the game (a damaged file, a hand edit, an older or newer build), so each
// field read is brought within what the game can play before anything uses it. Every check returns what it
// corrected, one line per field (the settings have nothing to check: every value plays)
// ("levelsData[1].state: 99 is not a level state"); the corrected record is what the next save writes.

// Counters below 0 read as 0.
std::vector<std::string> CorrectRecord(PlayerUserData& userData);

// A current level the game does not have reads as Level001. Of the level records, one whose id is not a
// level (nor the one after the last, which a finished last level opens) is left out; a state that is not a
// level state reads as Locked, a cherry count outside 0 to 3 as 0 and a play count below 0 as 1. Two
// records of one level are merged into the first as results are: the higher state and cherry count, the
// play counts added.
std::vector<std::string> CorrectRecord(PlayerProgressionData& progressionData);
