#include "play/board_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace {

std::vector<glm::vec3> Board(int rows, int columns) {
    std::vector<glm::vec3> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.emplace_back(static_cast<float>(row), 0.0f, static_cast<float>(column));
    return cells;
}

glm::vec2 Viewport(const RestingView& view, float aspect, float size, const glm::vec3& focus,
                   const glm::vec3& world) {
    return ViewportPoint(view, aspect, size, focus, world);
}

struct Shown {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
};

Shown Extent(const RestingView& view, float aspect, const BoardFraming& framing,
             const std::vector<glm::vec3>& cells) {
    Shown shown;
    for (const glm::vec3& cell : cells)
        for (const float dx : {-0.5f, 0.5f})
            for (const float dz : {-0.5f, 0.5f}) {
                const glm::vec2 at = Viewport(view, aspect, framing.orthographicSize, framing.focus,
                                              cell + glm::vec3(dx, 0.0f, dz));
                shown.low = glm::min(shown.low, at);
                shown.high = glm::max(shown.high, at);
            }
    return shown;
}

// Every shipped board shape on the four screen shapes the game is tried on: the board is whole inside
// the area below the bar with the margin kept, touches the margin on one axis (as large as fits), and is
// centred on the other.
TEST(BoardFramingTest, EveryBoardFillsTheAreaBelowTheBarCentredOnEveryScreenShape) {
    const RestingView view;
    const FramingArea area{0.12f, 0.05f};
    struct Screen {
        float width;
        float height;
    };
    for (const Screen screen :
         {Screen{720, 1280}, Screen{720, 1560}, Screen{1080, 2400}, Screen{1536, 2048}}) {
        const float aspect = screen.width / screen.height;
        for (const glm::ivec2 shape :
             {glm::ivec2(3, 6), glm::ivec2(4, 4), glm::ivec2(6, 6), glm::ivec2(7, 7)}) {
            const std::string what = std::to_string(shape.x) + " x " + std::to_string(shape.y) + " at " +
                                     std::to_string(screen.width) + " x " + std::to_string(screen.height);
            const std::vector<glm::vec3> cells = Board(shape.x, shape.y);
            const BoardFraming framing = FrameBoard(view, aspect, cells, area);
            ASSERT_TRUE(framing.fits) << what;
            const Shown shown = Extent(view, aspect, framing, cells);
            EXPECT_GE(shown.low.x, area.margin - 1e-4f) << what;
            EXPECT_LE(shown.high.x, 1.0f - area.margin + 1e-4f) << what;
            EXPECT_GE(shown.low.y, 0.0f) << what;
            EXPECT_LE(shown.high.y, 1.0f - area.top) << what;
            // Centred across; up the screen the tiles sit a little below the area's middle, under what
            // stands on them and the level's sign above them.
            EXPECT_NEAR(shown.low.x + shown.high.x, 1.0f, 1e-3f) << what;
            const float middle = (shown.low.y + shown.high.y) * 0.5f;
            EXPECT_LT(middle, (1.0f - area.top) * 0.5f) << what;
            EXPECT_GT(middle, (1.0f - area.top) * 0.5f - 0.12f) << what;
            // As large as fits: the board reaches the margin across, or nearly the area's full height.
            const bool fillsWidth = shown.high.x - shown.low.x > 1.0f - 2.0f * area.margin - 0.08f;
            const bool fillsHeight = shown.high.y - shown.low.y > 1.0f - area.top - 0.25f;
            EXPECT_TRUE(fillsWidth || fillsHeight) << what;
        }
    }
}

TEST(BoardFramingTest, ABoardTooLargeToReadIsFollowedWithinBoundsThatCentreItsEdgeCells) {
    const RestingView view;
    const FramingArea area{0.1f, 0.05f};
    const std::vector<glm::vec3> cells = Board(16, 16);
    const BoardFraming framing = FrameBoard(view, 0.5625f, cells, area);
    EXPECT_FALSE(framing.fits);
    EXPECT_FLOAT_EQ(framing.orthographicSize, LargestOrthographicSize(0.5625f));
    // The first cell and the last one each show in the middle of the area when the focus is on a bound.
    for (const auto& [bound, cell] :
         {std::pair{framing.low, cells.front()}, std::pair{framing.high, cells.back()}}) {
        const glm::vec2 at = Viewport(view, 0.5625f, framing.orthographicSize, bound, cell);
        EXPECT_NEAR(at.x, 0.5f, 1e-4f);
        EXPECT_NEAR(at.y, (1.0f - area.top) * 0.5f, 1e-4f);
    }
    // A small board fits and needs no bounds; no board at all gets the resting view.
    EXPECT_TRUE(FrameBoard(view, 0.5625f, Board(2, 2), area).fits);
    const BoardFraming none = FrameBoard(view, 0.5625f, {}, area);
    EXPECT_EQ(none.focus, view.focus);
}

// The sign stands in the room kept above the board: centred across it, above its tiles and what stands
// on them, and inside the view.
TEST(BoardFramingTest, TheSignStandsCentredAboveTheBoardInsideTheView) {
    const RestingView view;
    const FramingArea area{0.12f, 0.05f};
    for (const glm::ivec2 shape : {glm::ivec2(3, 6), glm::ivec2(6, 6), glm::ivec2(7, 7)}) {
        const std::vector<glm::vec3> cells = Board(shape.x, shape.y);
        const BoardFraming framing = FrameBoard(view, 0.5625f, cells, area);
        const Shown board = Extent(view, 0.5625f, framing, cells);
        const glm::vec2 sign =
            Viewport(view, 0.5625f, framing.orthographicSize, framing.focus, SignPlace(view, cells));
        EXPECT_NEAR(sign.x, (board.low.x + board.high.x) * 0.5f, 1e-3f) << shape.x << " x " << shape.y;
        EXPECT_GT(sign.y, board.high.y) << shape.x << " x " << shape.y;
        EXPECT_LT(sign.y, 1.0f - area.top) << shape.x << " x " << shape.y;
    }
}

}  // namespace
