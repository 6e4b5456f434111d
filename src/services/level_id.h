#pragma once

// The level ids (Level001 = 0 ... Level080 = 79) belong to the play vocabulary; the player's records only
// store and compare them, so the opaque declaration is all they need.
enum class LevelID : int;
