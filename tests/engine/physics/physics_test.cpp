#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Writes down every contact its object hears of, as "<this object> touched <other object>".
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<std::string>& log) : log_(log) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(GetGameObject().Name() + " touched " + other.GetGameObject().Name());
    }

private:
    std::vector<std::string>& log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    GameObject& Sphere(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject& object = scene.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().localPosition = position;
        object.AddComponent<SphereCollider>();
        object.AddComponent<ContactRecorder>(contacts);
        return object;
    }
    GameObject& Box(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject& object = scene.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().localPosition = position;
        object.AddComponent<BoxCollider>();
        object.AddComponent<ContactRecorder>(contacts);
        return object;
    }
    // One physics step per frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.AdvanceFrame(scene.Clock().fixedDeltaTime);
    }

    Scene scene;
    std::vector<std::string> contacts;
};

TEST_F(PhysicsTest, BeginningToOverlapIsReportedOnceToBothObjects) {
    GameObject& zero = Sphere("Zero", {3, 0, 0});
    Box("Hazard", {0, 0, 0});
    Step(2);
    EXPECT_TRUE(contacts.empty());

    zero.GetTransform().localPosition = {0.8f, 0, 0};
    Step(5);
    EXPECT_EQ(contacts, (std::vector<std::string>{"Zero touched Hazard", "Hazard touched Zero"}));

    // Apart and back again is a new contact.
    zero.GetTransform().localPosition = {3, 0, 0};
    Step();
    zero.GetTransform().localPosition = {0, 0, 0};
    Step();
    EXPECT_EQ(contacts.size(), 4u);
}

TEST_F(PhysicsTest, AColliderSwitchedOnOverAnotherTouchesIt) {
    Sphere("Zero", {0, 0, 0});
    GameObject& part = Box("HazardPart", {0, 0, 0});
    Step();
    ASSERT_EQ(contacts.size(), 2u);

    part.SetActive(false);
    Step();
    part.SetActive(true);
    Step();
    EXPECT_EQ(contacts.size(), 4u);
}

TEST_F(PhysicsTest, ContactsAreFilteredByLayerAndNeedATrigger) {
    constexpr int zeroLayer = 8;
    constexpr int uiLayer = 11;
    scene.Service<Physics>().IgnoreLayerCollision(zeroLayer, uiLayer);
    Sphere("Zero", {0, 0, 0}, zeroLayer);
    Box("ZeroPanel", {0, 0, 0}, uiLayer);
    Step();
    EXPECT_TRUE(contacts.empty());

    GameObject& wall = Box("Wall", {10, 0, 0});
    GameObject& rock = Box("Rock", {10, 0, 0});
    wall.GetComponent<Collider>()->isTrigger = false;
    rock.GetComponent<Collider>()->isTrigger = false;
    Step();
    EXPECT_TRUE(contacts.empty());

    scene.Service<Physics>().IgnoreLayerCollision(zeroLayer, uiLayer, false);
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"Zero touched ZeroPanel", "ZeroPanel touched Zero"}));
}

TEST_F(PhysicsTest, AHookThatSwitchesAColliderOffStopsItsLaterReports) {
    // The hazard hides the zero as soon as it hears of it; the zero then hears nothing.
    class HideOther : public Component {
    protected:
        void OnTriggerEnter(Collider& other) override { other.GetGameObject().SetActive(false); }
    };
    GameObject& hazard = Box("Hazard", {0, 0, 0});
    hazard.AddComponent<HideOther>();
    GameObject& zero = Sphere("Zero", {0, 0, 0});
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"Hazard touched Zero"}));
    EXPECT_FALSE(zero.ActiveSelf());
}

struct OverlapCase {
    const char* name;
    glm::vec3 sphereCenter;  // A sphere of radius 0.5 against a unit cube at the origin.
    glm::vec3 cubeEuler;     // Degrees.
    bool overlaps;
};

class SphereBoxOverlapTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SphereBoxOverlapTest, OverlapsOnlyWhenInsideTheOther) {
    const OverlapCase& c = GetParam();
    GameObject& sphere = scene.CreateObject("Sphere");
    sphere.GetTransform().localPosition = c.sphereCenter;
    auto& sphereCollider = sphere.AddComponent<SphereCollider>();
    GameObject& cube = scene.CreateObject("Cube");
    cube.GetTransform().SetLocalEulerAngles(c.cubeEuler);
    auto& cubeCollider = cube.AddComponent<BoxCollider>();
    EXPECT_EQ(Overlaps(sphereCollider, cubeCollider), c.overlaps) << c.name;
    EXPECT_EQ(Overlaps(cubeCollider, sphereCollider), c.overlaps) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereBoxOverlapTest,
    ::testing::Values(OverlapCase{"face to face, touching only", {1.0f, 0, 0}, {0, 0, 0}, false},
                      OverlapCase{"face to face, a little inside", {0.99f, 0, 0}, {0, 0, 0}, true},
                      // The corner (0.5, 0.5) is 0.566 from (0.9, 0.9): beyond the radius.
                      OverlapCase{"beyond a corner", {0.9f, 0.9f, 0}, {0, 0, 0}, false},
                      OverlapCase{"past a face", {1.15f, 0, 0}, {0, 0, 0}, false},
                      // Turned 45 degrees about z, a corner reaches out to 0.707 along x.
                      OverlapCase{
                          "past a face, the cube turned a corner to it", {1.15f, 0, 0}, {0, 0, 45}, true},
                      OverlapCase{"far away", {0, 5, 0}, {30, 20, 10}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BoxBoxOverlap, EdgeAgainstEdgeNeedsTheCrossAxes) {
    // Two unit cubes, each turned 45 degrees so that an edge points at the other: the first about z, the
    // second about y. Between 1.414 and 1.914 apart, no face of either separates them; only the cross
    // product of the two edges does.
    const float r = std::sqrt(0.5f);
    WorldBox a;
    a.axes = {glm::vec3(r, r, 0), glm::vec3(-r, r, 0), glm::vec3(0, 0, 1)};
    WorldBox b;
    b.axes = {glm::vec3(r, 0, r), glm::vec3(0, 1, 0), glm::vec3(-r, 0, r)};
    b.center = {1.6f, 0.0f, 0.0f};
    EXPECT_FALSE(Overlap(a, b));
    EXPECT_FALSE(Overlap(b, a));
    b.center.x = 1.3f;
    EXPECT_TRUE(Overlap(a, b));
}

TEST_F(PhysicsTest, RaysHitTheNearestColliderOnTheMaskedLayers) {
    Box("Ground", {0, -1, 0}, 9);
    Sphere("Zero", {0, 1, 0}, 8);
    Physics& physics = scene.Service<Physics>();
    const Ray down{{0, 10, 0}, {0, -1, 0}};

    auto hit = physics.Raycast(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Zero");
    EXPECT_FLOAT_EQ(hit->distance, 8.5f);
    EXPECT_FLOAT_EQ(hit->point.y, 1.5f);

    hit = physics.Raycast(down, 100.0f, layers::MaskOf({9}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Ground");
    EXPECT_FLOAT_EQ(hit->distance, 10.5f);

    EXPECT_FALSE(physics.Raycast(down, 8.0f));
    EXPECT_FALSE(physics.Raycast({{5, 10, 0}, {0, -1, 0}}));
    // From inside a shape the ray does not meet that shape.
    hit = physics.Raycast({{0, 1, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Ground");
}

TEST_F(PhysicsTest, RaysMeetTurnedAndScaledBoxes) {
    GameObject& box = Box("Box", {0, 0, 0});
    box.GetTransform().localScale = {4, 1, 1};
    box.GetTransform().SetLocalEulerAngles({0, 90, 0});  // Its long side now runs along z.
    Physics& physics = scene.Service<Physics>();
    EXPECT_TRUE(physics.Raycast({{0, 5, 1.9f}, {0, -1, 0}}));
    EXPECT_FALSE(physics.Raycast({{1.9f, 5, 0}, {0, -1, 0}}));
    const auto hit = physics.Raycast({{0, 0, -10}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
}

TEST_F(PhysicsTest, InactiveCollidersTakeNoPart) {
    GameObject& zero = Sphere("Zero", {0, 0, 0});
    zero.SetActive(false);
    Box("Hazard", {0, 0, 0});
    Step();
    EXPECT_TRUE(contacts.empty());
    const auto hit = scene.Service<Physics>().Raycast({{0, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Hazard");
}

}  // namespace
}  // namespace engine
