#pragma once

// How far the player got in a level. The order matters: a merged result never lowers a level's state.
enum class LevelState { Locked = 0, Available = 1, Played = 2, Passed = 3, Complete = 4 };
