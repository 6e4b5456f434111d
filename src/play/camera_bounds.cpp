/*
 * Tests whether two rectangles on x and z meet, the one between the camera corners and the one of
 * camera positions that frame a cell, and words the reason when they do not.
 */
#include "play/camera_bounds.h"

#include "engine/core/number_text.h"

namespace {

std::string Shortest(float value) { return engine::ShortestText(value); }

std::string Span(float low, float high) { return Shortest(low) + " to " + Shortest(high); }

}  // namespace

std::optional<std::string> CameraBoundsFault(const LevelData& levelData, int rows, int columns,
                                             const glm::vec3& restingPosition) {
    if (!levelData.HasCameraMovement()) return std::nullopt;
    const glm::vec3& low = levelData.cameraBounds[0];
    const glm::vec3& high = levelData.cameraBounds[1];
    if (low.x > high.x || low.z > high.z)
        return "the lowest corner of cameraBounds must not lie above the highest on x or z";
    const glm::vec3 first = restingPosition;
    // Cells lie one unit apart: 5 rows from a resting x of -3 end at -3 + 4 = 1.
    const glm::vec3 last =
        restingPosition + glm::vec3(static_cast<float>(rows - 1), 0.0f, static_cast<float>(columns - 1));
    // Touching edges count: with last.x at 1, a low.x of 1 passes and 1.5 fails.
    const bool overlaps = low.x <= last.x && first.x <= high.x && low.z <= last.z && first.z <= high.z;
    if (overlaps) return std::nullopt;
    return "cameraBounds x " + Span(low.x, high.x) + ", z " + Span(low.z, high.z) +
           " do not hold the board: the camera frames its cells from x " + Span(first.x, last.x) + ", z " +
           Span(first.z, last.z);
}
