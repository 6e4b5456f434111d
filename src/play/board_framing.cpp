#include "play/board_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

struct ViewAxes {
    glm::vec3 right;
    glm::vec3 up;
};

ViewAxes AxesOf(const RestingView& view) {
    // Turned by the pitch about x, then by the yaw about y, as the engine applies Euler angles.
    const glm::quat rotation = glm::angleAxis(glm::radians(view.yaw), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(view.pitch), glm::vec3(1, 0, 0));
    return {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0)};
}

// The board point (y = 0) whose view coordinates along `right` and `up` are these. The right axis lies
// in the board's plane, so the two equations in x and z always have one answer while the camera looks
// down at all.
glm::vec3 BoardPointAt(const ViewAxes& axes, float alongRight, float alongUp) {
    const float determinant = axes.right.x * axes.up.z - axes.right.z * axes.up.x;
    if (std::abs(determinant) < 1e-6f) return glm::vec3(0.0f);
    const float x = (alongRight * axes.up.z - axes.right.z * alongUp) / determinant;
    const float z = (axes.right.x * alongUp - alongRight * axes.up.x) / determinant;
    return {x, 0.0f, z};
}

struct ViewExtent {
    float lowRight = std::numeric_limits<float>::max();
    float highRight = std::numeric_limits<float>::lowest();
    float lowUp = std::numeric_limits<float>::max();
    float highUp = std::numeric_limits<float>::lowest();
    glm::vec3 lowCell{0.0f};
    glm::vec3 highCell{0.0f};
};

// How far the cells reach along the view's axes, with every tile's corners and the top of what may stand
// on it; and their lowest and highest row and column. The cells must not be empty.
ViewExtent ExtentOf(const ViewAxes& axes, const std::vector<glm::vec3>& cells) {
    ViewExtent extent;
    extent.lowCell = cells.front();
    extent.highCell = cells.front();
    for (const glm::vec3& cell : cells) {
        extent.lowCell = glm::min(extent.lowCell, cell);
        extent.highCell = glm::max(extent.highCell, cell);
        for (const float dx : {-0.5f, 0.5f})
            for (const float dz : {-0.5f, 0.5f})
                for (const float dy : {0.0f, kTallestPiece}) {
                    const glm::vec3 corner{cell.x + dx, dy, cell.z + dz};
                    const float right = glm::dot(corner, axes.right);
                    const float up = glm::dot(corner, axes.up);
                    extent.lowRight = std::min(extent.lowRight, right);
                    extent.highRight = std::max(extent.highRight, right);
                    extent.lowUp = std::min(extent.lowUp, up);
                    extent.highUp = std::max(extent.highUp, up);
                }
    }
    return extent;
}

// How far up the view the middle of the area below the bar lies from the view's centre, in world units.
float AreaLift(float orthographicSize, const FramingArea& area) { return area.top * orthographicSize; }

}  // namespace

float LargestOrthographicSize(float aspect) {
    const float widest = kMostCellsAcross * std::sqrt(2.0f);
    return aspect > 0.0f ? widest / (2.0f * aspect) : widest / 2.0f;
}

glm::vec3 SignPlace(const RestingView& view, const std::vector<glm::vec3>& cells) {
    if (cells.empty()) return view.focus;
    const ViewAxes axes = AxesOf(view);
    const ViewExtent extent = ExtentOf(axes, cells);
    return BoardPointAt(axes, (extent.lowRight + extent.highRight) * 0.5f, extent.highUp + kSignRoom * 0.5f);
}

glm::vec3 FocusFor(const RestingView& view, const glm::vec3& point, float orthographicSize,
                   const FramingArea& area) {
    const ViewAxes axes = AxesOf(view);
    return BoardPointAt(axes, glm::dot(point, axes.right),
                        glm::dot(point, axes.up) + AreaLift(orthographicSize, area));
}

BoardFraming FrameBoard(const RestingView& view, float aspect, const std::vector<glm::vec3>& cells,
                        const FramingArea& area) {
    BoardFraming framing;
    const float largest = LargestOrthographicSize(aspect);
    if (cells.empty() || !(aspect > 0.0f)) {
        framing.orthographicSize = largest;
        framing.focus = view.focus;
        return framing;
    }
    const ViewAxes axes = AxesOf(view);
    const ViewExtent extent = ExtentOf(axes, cells);
    const float lowRight = extent.lowRight;
    const float highRight = extent.highRight;
    const float lowUp = extent.lowUp;
    const float highUp = extent.highUp + kSignRoom;
    const glm::vec3 lowCell = extent.lowCell;
    const glm::vec3 highCell = extent.highCell;
    // The area's size in view units per unit of orthographic size.
    const float areaWidth = std::max(1.0f - 2.0f * area.margin, 0.1f) * 2.0f * aspect;
    const float areaHeight = std::max(1.0f - area.top - 2.0f * area.margin * aspect, 0.1f) * 2.0f;
    const float needed = std::max((highRight - lowRight) / areaWidth, (highUp - lowUp) / areaHeight);
    framing.fits = needed <= largest;
    framing.orthographicSize = std::min(needed, largest);
    const float centreRight = (lowRight + highRight) * 0.5f;
    const float centreUp = (lowUp + highUp) * 0.5f;
    framing.focus = BoardPointAt(axes, centreRight, centreUp + AreaLift(framing.orthographicSize, area));
    if (!framing.fits) {
        // Far enough to centre any cell of the board below the bar, and no farther.
        const glm::vec3 lift = FocusFor(view, glm::vec3(0.0f), framing.orthographicSize, area);
        framing.low = lowCell + lift;
        framing.high = highCell + lift;
    }
    return framing;
}
