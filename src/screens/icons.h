#pragma once

#include <string>

#include "engine/core/color.h"
#include "screens/layout_kit.h"

// The game's own pictures of what the player collects and holds, drawn from round and square shapes so they
// stay sharp at any size. Each is a square element of side `place.size.x`; none of them stops presses.
namespace icons {

engine::GameObject& Cherry(engine::GameObject& parent, const std::string& name, const layout::Place& place);
engine::GameObject& Coin(engine::GameObject& parent, const std::string& name, const layout::Place& place);
engine::GameObject& Heart(engine::GameObject& parent, const std::string& name, const layout::Place& place);
// A padlock; `background` is the colour behind it, which shows through its shackle.
engine::GameObject& Lock(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                         engine::Color background);

// Glyphs of the bold font that the buttons carry.
inline constexpr const char* kPlay = "\u25B6";
inline constexpr const char* kPause = "\u275A\u275A";
inline constexpr const char* kHome = "\u2302";
inline constexpr const char* kRetry = "\u21BB";
inline constexpr const char* kSettings = "\u2699";
inline constexpr const char* kClose = "\u2715";
inline constexpr const char* kUp = "\u25B2";
inline constexpr const char* kDown = "\u25BC";
inline constexpr const char* kOn = "\u2713";
inline constexpr const char* kOff = "\u2715";
inline constexpr const char* kMusic = "\u266B";
inline constexpr const char* kSound = "\u266A";
inline constexpr const char* kStar = "\u2605";
// The hand of the first level's guide, its finger pointing right.
inline constexpr const char* kPointingHand = "\u261B";

}  // namespace icons
