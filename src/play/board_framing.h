#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "play/resting_view.h"

// How the camera frames one level's board on one screen shape: centred in the part of the screen below
// the top bar, as large as fits with a margin, but never so small that a tile stops reading as a tile.
// A board that cannot be shown whole at that size is followed instead, within bounds worked out from the
// board itself.

// What the screen leaves to the board, as parts of the view (0 to 1).
struct FramingArea {
    // The share of the view's height at the top that the bar covers.
    float top = 0.0f;
    // The free space kept at every side of the board, as a share of the view's width.
    float margin = 0.05f;
};

// The most cells the view may hold across the screen's width, corner to corner along the diagonal the
// camera looks down: beyond it a tile on a narrow phone is smaller than a fingertip.
inline constexpr float kMostCellsAcross = 12.0f;
// How high above its cell the top of what stands on a board reaches (a zero, a cherry).
inline constexpr float kTallestPiece = 1.2f;
// The room kept above the board, in world units up the view, for the level's sign.
inline constexpr float kSignRoom = 1.0f;

struct BoardFraming {
    // Half the view's height in world units.
    float orthographicSize = 0.0f;
    // The board point (y = 0) at the centre of the view.
    glm::vec3 focus{0.0f};
    // The whole board fits at `orthographicSize`; otherwise the camera follows the zero.
    bool fits = true;
    // For a board that does not fit: the focus's range on x and z that keeps the view over the board.
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
};

// Frames the cells (their centres, y = 0; a moving tile's every stop among them) on a screen of
// `aspect` (width / height). No cells frame the resting view's focus at the size that shows
// kMostCellsAcross.
BoardFraming FrameBoard(const RestingView& view, float aspect, const std::vector<glm::vec3>& cells,
                        const FramingArea& area);

// The board point to put at the centre of the view so that `point` shows at the middle of the area
// below the bar, at the view's `orthographicSize`.
glm::vec3 FocusFor(const RestingView& view, const glm::vec3& point, float orthographicSize,
                   const FramingArea& area);

// Where the level's sign stands so that it reads in the room kept for it: centred across the board as
// the camera sees it, just above its top, on the board's plane (y = 0). The same on every screen shape.
glm::vec3 SignPlace(const RestingView& view, const std::vector<glm::vec3>& cells);

// The orthographic size at which kMostCellsAcross cells fill the width of a screen of `aspect`.
float LargestOrthographicSize(float aspect);
