#pragma once

// Registers the members of the game's model that screens watch: the `value` of a currency (lives, coins) and
// the `CollectableCount` of the play record. Safe to call any number of times; every data-binding screen
// calls it when it is made, so the members are known before the first binding.
void RegisterModelBindings();
