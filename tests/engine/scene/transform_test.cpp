#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, YawTurnsForwardTowardsPlusX) {
    engine::Scene scene;
    auto& object = scene.CreateObject("zero");
    object.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
    object.GetTransform().SetEulerAngles({0, 180, 0});
    ExpectNear(object.GetTransform().Forward(), {0, 0, -1});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {0, 270, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
        ExpectNear(engine::Transform::ToEuler(engine::Transform::FromEuler(degrees)), degrees, 1e-2f);
    }
}

TEST(TransformTest, WorldValuesComposeThroughParents) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("platform");
    parent.GetTransform().localPosition = {2, 0, 0};
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().localScale = glm::vec3(2.0f);
    auto& child = parent.CreateChild("zero");
    child.GetTransform().localPosition = {0, 0, 1};  // One unit forward of a platform that faces +x.

    ExpectNear(child.GetTransform().Position(), {4, 0, 0});
    child.GetTransform().SetPosition({2, 0, 0});
    ExpectNear(child.GetTransform().localPosition, {0, 0, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 90, 0}, 1e-2f);
}

// The world matrix is built without multiplying the translation, rotation and scale matrices out, and
// passes over holders that do not move their children; it must give the very numbers the textbook products
// give, so that positions compared cell by cell stay equal.
TEST(TransformTest, TheWorldMatrixIsExactlyTheProductOfTranslationRotationAndScale) {
    struct Case {
        glm::vec3 position;
        glm::vec3 degrees;
        glm::vec3 scale;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{3, 0, -4}, {0, 90, 0}, {1, 1, 1}},
                          {{1.5f, 2.25f, -0.75f}, {30, 45, 60}, {2, 0.5f, 3}},
                          {{-7, 1, 9}, {0, 270, 180}, {-1, 1, 1}}};
    engine::Scene scene;
    auto& level = scene.CreateObject("level");
    auto& board = level.CreateChild("board");
    auto& tile = board.CreateChild("tile");
    const auto textbook = [](const engine::Transform& transform) {
        return glm::translate(glm::mat4(1.0f), transform.localPosition) *
               glm::mat4_cast(transform.localRotation) * glm::scale(glm::mat4(1.0f), transform.localScale);
    };
    for (const Case& outer : cases) {
        for (const Case& middle : cases) {
            for (const Case& inner : cases) {
                SCOPED_TRACE(testing::Message() << "level " << outer.position.x << ", board "
                                                << middle.position.x << ", tile " << inner.position.x);
                for (auto [object, values] :
                     {std::pair{&level, outer}, std::pair{&board, middle}, std::pair{&tile, inner}}) {
                    engine::Transform& transform = object->GetTransform();
                    transform.localPosition = values.position;
                    transform.SetLocalEulerAngles(values.degrees);
                    transform.localScale = values.scale;
                }
                const glm::mat4 above = textbook(level.GetTransform()) * textbook(board.GetTransform());
                EXPECT_EQ(tile.GetTransform().LocalToWorld(), above * textbook(tile.GetTransform()));
                EXPECT_EQ(tile.GetTransform().Position(), glm::vec3(above * glm::vec4(inner.position, 1.0f)));
            }
        }
    }
}

// Reading many objects in a row keeps a parent's matrix for the objects under it that follow; every
// position and matrix must still be exactly the one the transform gives, when the parent changes from one to
// the next and when one of them stands at the root.
TEST(TransformTest, AWorldReaderGivesExactlyTheValuesOfEachObject) {
    engine::Scene scene;
    auto& stage = scene.CreateObject("stage");
    stage.GetTransform().localPosition = {0.3f, -1.7f, 12.1f};
    stage.GetTransform().SetEulerAngles({0, 37, 0});
    auto& board = stage.CreateChild("board");
    board.GetTransform().localScale = glm::vec3(1.25f);
    auto& other = stage.CreateChild("other");
    other.GetTransform().localPosition = {-4.0f, 0.5f, 0.0f};
    std::vector<const engine::Transform*> row;
    for (int i = 0; i < 4; ++i) {
        auto& tile = board.CreateChild("tile");
        tile.GetTransform().localPosition = {0.1f * static_cast<float>(i), 0.0f,
                                             1.0f / 3.0f * static_cast<float>(i)};
        row.push_back(&tile.GetTransform());
    }
    auto& stray = other.CreateChild("stray");
    stray.GetTransform().localPosition = {0.7f, 0.0f, -0.9f};
    auto& holder = stage.CreateChild("holder");  // Moves nothing: the stage's matrix counts under it.
    auto& marker = holder.CreateChild("marker");
    marker.GetTransform().localPosition = {2.0f, 0.25f, -1.0f};
    auto& root = scene.CreateObject("root");
    root.GetTransform().localPosition = {5.0f, 0.0f, 5.0f};
    // Board tiles, then one under another parent, then the board again, one under a holder, the root,
    // the board's parent.
    row.insert(row.begin() + 2, &stray.GetTransform());
    row.push_back(row[0]);
    row.push_back(&marker.GetTransform());
    row.push_back(row[1]);
    row.push_back(&root.GetTransform());
    row.push_back(&board.GetTransform());

    engine::WorldReader reader;
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 read = reader.Position(*row[i]);
        const glm::vec3 expected = row[i]->Position();
        EXPECT_EQ(read.x, expected.x);
        EXPECT_EQ(read.y, expected.y);
        EXPECT_EQ(read.z, expected.z);
        EXPECT_EQ(reader.LocalToWorld(*row[i]), row[i]->LocalToWorld());
    }
}

TEST(TransformTest, LookAtFacesThePoint) {
    engine::Scene scene;
    auto& camera = scene.CreateObject("camera");
    camera.GetTransform().localPosition = {0, 10, 0};
    camera.GetTransform().LookAt({0, 0, 0}, {1, 0, 0});
    ExpectNear(camera.GetTransform().Forward(), {0, -1, 0});

    auto& zero = scene.CreateObject("zero");
    zero.GetTransform().LookAt({-3, 0, 0});
    ExpectNear(zero.GetTransform().EulerAngles(), {0, 270, 0}, 1e-2f);
}

}  // namespace
