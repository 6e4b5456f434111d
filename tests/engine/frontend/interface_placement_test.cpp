#include <gtest/gtest.h>

#include "engine/frontend/input_bridge.h"
#include "engine/frontend/interface_renderer.h"
#include "engine/ui/text.h"

namespace engine::frontend {
namespace {

TEST(InterfacePlacementTest, ATextBlockSitsInItsRectangleByItsAlignment) {
    const glm::vec2 rect{200, 100};
    const glm::vec2 block{50, 20};
    const struct {
        TextAlignment alignment;
        glm::vec2 at;
    } cases[] = {
        {TextAlignment::UpperLeft, {0, 80}},     {TextAlignment::UpperCenter, {75, 80}},
        {TextAlignment::UpperRight, {150, 80}},  {TextAlignment::MiddleLeft, {0, 40}},
        {TextAlignment::MiddleCenter, {75, 40}}, {TextAlignment::MiddleRight, {150, 40}},
        {TextAlignment::LowerLeft, {0, 0}},      {TextAlignment::LowerCenter, {75, 0}},
        {TextAlignment::LowerRight, {150, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceTextBlock(rect, block, static_cast<int>(c.alignment)), c.at)
            << static_cast<int>(c.alignment);
}

TEST(InterfacePlacementTest, TheDragThresholdIsASixteenthOfAnInch) {
    const struct {
        float dpi;
        int pixels;
    } cases[] = {{160.0f, 10}, {480.0f, 30}, {96.0f, 6}, {8.0f, 1}, {0.0f, 10}, {-5.0f, 10}};
    for (const auto& c : cases) EXPECT_EQ(InputBridge::DragThresholdFor(c.dpi), c.pixels) << c.dpi;
}

}  // namespace
}  // namespace engine::frontend
