#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/color.h"

// The look shared by every screen, laid out in canvas units of a 1080 × 1920 portrait phone: cool ice for
// panels and text, warm colours for what the player earns (cherries, coins, lives) and for the buttons that
// move the game on.
namespace style {

constexpr engine::Color Rgb(int r, int g, int b, float alpha = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            alpha};
}

// Ice.
inline constexpr engine::Color kDeepIce = Rgb(27, 58, 92);  // Text on light panels, dark glyphs.
// Headers, secondary buttons: deep enough that white on it reads at 4.5:1.
inline constexpr engine::Color kIce = Rgb(44, 118, 176);
inline constexpr engine::Color kGlacier = Rgb(158, 211, 240);  // Frames, bars' tracks.
inline constexpr engine::Color kFrost = Rgb(234, 246, 253);    // Panel faces.
inline constexpr engine::Color kSnow = Rgb(255, 255, 255);     // Text on dark or coloured faces.
inline constexpr engine::Color kShadow = Rgb(16, 38, 64, 0.28f);
inline constexpr engine::Color kDim = Rgb(12, 30, 52, 0.62f);  // The veil behind a panel.
// Over the board as a level comes in: solid, so that the board's sign does not read through the title.
inline constexpr engine::Color kTitleBand = Rgb(27, 58, 92);

// Warmth.
inline constexpr engine::Color kCherry = Rgb(229, 57, 80);
inline constexpr engine::Color kUrgent = Rgb(196, 30, 52);  // Alarm, read at 5:1 on a panel's face.
inline constexpr engine::Color kCherryShine = Rgb(255, 170, 180);
inline constexpr engine::Color kStem = Rgb(64, 140, 72);
inline constexpr engine::Color kCoin = Rgb(245, 184, 46);
inline constexpr engine::Color kCoinRim = Rgb(214, 140, 20);
inline constexpr engine::Color kCoinInk = Rgb(168, 104, 8);  // Coin figures on light panels.
inline constexpr engine::Color kHeart = Rgb(255, 99, 110);
inline constexpr engine::Color kGo = Rgb(255, 138, 61);     // Play, continue, next.
inline constexpr engine::Color kAmber = Rgb(255, 196, 87);  // "New" badges, with deep ice on them.
inline constexpr engine::Color kLockGrey = Rgb(84, 100, 118);

// Type. The bold face for numbers and headings, the regular one (the game's own font) for the rest.
inline constexpr std::string_view kBoldFont = "DejaVuSans-Bold";
inline constexpr float kHugeType = 200.0f;
inline constexpr float kTitleType = 140.0f;
inline constexpr float kHeadingType = 84.0f;
inline constexpr float kNumberType = 72.0f;
inline constexpr float kLabelType = 52.0f;

// Spacing.
inline constexpr float kMargin = 48.0f;
inline constexpr float kGap = 32.0f;
inline constexpr float kCornerRadius = 48.0f;
inline constexpr glm::vec2 kShadowOffset{0.0f, -14.0f};
inline constexpr float kIconButton = 168.0f;  // Round buttons of the bars.
inline constexpr float kBigButton = 260.0f;   // The one big button of a screen.
inline constexpr glm::vec2 kPill{640.0f, 150.0f};

// The sound of every button press.
inline constexpr std::string_view kClickSound = "Click";

}  // namespace style
