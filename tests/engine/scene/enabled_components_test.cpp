// The scene keeps, for a reader outside the frame (the renderer), the enabled components of a type, and
// takes the list again only after the tree changed. These cases change the tree between readings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace {

class Mark : public engine::Component {
public:
    explicit Mark(std::string name) : name(std::move(name)) {}
    std::string name;
};

class SpecialMark : public Mark {
public:
    using Mark::Mark;
};

class Other : public engine::Component {};

// Asks the scene anew on each call, so every call tests whether the kept list was refreshed.
std::vector<std::string> Names(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (const Mark* mark : scene.EnabledComponents<Mark>()) names.push_back(mark->name);
    return names;
}

struct KeptComponentsTest : testing::Test {
    engine::Scene scene;
    // Members are initialised in the order they are declared, so scene must stay above the objects
    // and a above child.
    engine::GameObject& a = scene.CreateObject("A");
    engine::GameObject& b = scene.CreateObject("B");
    engine::GameObject& child = a.CreateChild("Child");

    void SetUp() override {
        a.AddComponent<Mark>("a1");
        // Neither a Mark nor derived from one, so it must not show up between a1 and a2.
        a.AddComponent<Other>();
        a.AddComponent<SpecialMark>("a2");
        child.AddComponent<Mark>("child");
        b.AddComponent<Mark>("b");
    }
};

TEST_F(KeptComponentsTest, ListsATypeAndItsDerivedTypesInHierarchyOrder) {
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a1", "a2", "child", "b"}));
    ASSERT_EQ(scene.EnabledComponents<SpecialMark>().size(), 1u);
    EXPECT_EQ(scene.EnabledComponents<SpecialMark>()[0]->name, "a2");
}

TEST_F(KeptComponentsTest, FollowsEveryChangeOfTheTree) {
    // This first reading makes the scene take its list; without it the later readings could not
    // show a stale one.
    ASSERT_EQ(Names(scene).size(), 4u);
    a.SetActive(false);
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"b"})) << "an inactive object hides its subtree";
    a.SetActive(true);
    b.AddComponent<Mark>("b2");
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a1", "a2", "child", "b", "b2"}));
    // The child now comes after b's own components b and b2, since an object's components are
    // listed before those of its children.
    child.SetParent(&b);
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a1", "a2", "b", "b2", "child"}));
    scene.CreateObject("C").AddComponent<Mark>("c");
    EXPECT_EQ(Names(scene).back(), "c");
}

}  // namespace
