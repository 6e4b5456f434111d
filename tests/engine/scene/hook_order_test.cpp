#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace {

// Writes every hook it receives into a shared journal, tagged with its name.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

protected:
    void Awake() override { journal_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
    void OnDisable() override { journal_.push_back(tag_ + ".OnDisable"); }
    void Update() override { journal_.push_back(tag_ + ".Update"); }
    void FixedUpdate() override { journal_.push_back(tag_ + ".FixedUpdate"); }
    void LateUpdate() override { journal_.push_back(tag_ + ".LateUpdate"); }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

class HookOrderTest : public ::testing::Test {
protected:
    engine::Scene scene;
    std::vector<std::string> journal;
};

TEST_F(HookOrderTest, NestedActivationRunsParentFirstAndPairsEnableWithDisable) {
    auto& root = scene.CreateObject("root");
    root.SetActive(false);
    auto& child = root.CreateChild("child");
    auto& grandchild = child.CreateChild("grandchild");
    root.AddComponent<Recorder>(journal, "root");
    child.AddComponent<Recorder>(journal, "child");
    grandchild.AddComponent<Recorder>(journal, "grandchild");
    EXPECT_TRUE(journal.empty()) << "nothing runs while the tree is inactive";

    root.SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                        "grandchild.Awake", "grandchild.OnEnable"}));

    journal.clear();
    child.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "grandchild.OnDisable"}));

    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.OnDisable"}))
        << "the child subtree was already inactive";

    journal.clear();
    root.SetActive(true);
    child.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"}))
        << "Awake runs only once";
}

TEST_F(HookOrderTest, ObjectLaidOutInactiveIsCreatedOnceWhenFirstActive) {
    auto& object = scene.CreateObject("panel");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "panel");
    scene.AdvanceFrame(0.1f);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "panel.OnDisable",
                                                 "panel.OnEnable"}));
}

TEST_F(HookOrderTest, FrameCallsPhysicsStepsThenUpdateThenLateUpdate) {
    scene.Clock().fixedDeltaTime = 0.02f;
    auto& object = scene.CreateObject("object");
    object.AddComponent<Recorder>(journal, "o");
    journal.clear();

    scene.AdvanceFrame(0.05f);  // Two whole physics steps fit; the rest carries over.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"o.FixedUpdate", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));

    journal.clear();
    scene.AdvanceFrame(0.01f);  // 0.01 left over + 0.01 = one more step.
    EXPECT_EQ(journal, (std::vector<std::string>{"o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

// A frame system that writes its steps into the journal and may, once, remove another system.
class JournalSystem : public engine::FrameSystem {
public:
    JournalSystem(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void RemoveOnStep(engine::FrameSystem& other) { removes_ = &other; }
    void Step(engine::Scene& scene) override {
        journal_.push_back(tag_);
        if (removes_ != nullptr) scene.RemoveSystem(*std::exchange(removes_, nullptr));
    }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
    engine::FrameSystem* removes_ = nullptr;
};

TEST_F(HookOrderTest, RepliesStepAfterInputWhicheverWasAddedFirst) {
    JournalSystem replies(journal, "replies");
    JournalSystem input(journal, "input");
    JournalSystem tweens(journal, "tweens");
    scene.AddSystem(engine::FramePhase::Tweens, tweens);
    scene.AddSystem(engine::FramePhase::Replies, replies);
    scene.AddSystem(engine::FramePhase::Input, input);
    auto& object = scene.CreateObject("object");
    object.AddComponent<Recorder>(journal, "o");
    journal.clear();

    scene.AdvanceFrame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "replies", "o.Update", "tweens", "o.LateUpdate"}));
}

TEST_F(HookOrderTest, ASystemRemovedDuringItsPhaseIsNotSteppedAgain) {
    JournalSystem first(journal, "first");
    JournalSystem second(journal, "second");
    JournalSystem third(journal, "third");
    for (JournalSystem* system : {&first, &second, &third})
        scene.AddSystem(engine::FramePhase::Input, *system);
    first.RemoveOnStep(second);

    scene.AdvanceFrame(0.0f);
    scene.AdvanceFrame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third", "first", "third"}));
}

// Activates another object from its every-frame hook.
class Activator : public engine::Component {
public:
    explicit Activator(engine::GameObject& target) : target_(target) {}

protected:
    void Update() override { target_.SetActive(!target_.ActiveSelf()); }

private:
    engine::GameObject& target_;
};

TEST_F(HookOrderTest, ChangesDuringTheWalkTakeEffectNextFrame) {
    scene.Clock().fixedDeltaTime = 1.0f;  // No physics steps in these frames.
    auto& first = scene.CreateObject("first");
    auto& second = scene.CreateObject("second");
    second.SetActive(false);
    second.AddComponent<Recorder>(journal, "second");
    first.AddComponent<Activator>(second);

    scene.AdvanceFrame(0.1f);  // first activates second: enabled at once, called every frame from the next.
    EXPECT_EQ(journal, (std::vector<std::string>{"second.Awake", "second.OnEnable"}));

    journal.clear();
    second.SetActive(true);
    scene.AdvanceFrame(0.1f);  // first deactivates second before second's turn: second is skipped.
    EXPECT_EQ(journal, (std::vector<std::string>{"second.OnDisable"}));

    journal.clear();
    scene.AdvanceFrame(0.1f);  // Activated again during the walk: still not called in the frame that did it.
    EXPECT_EQ(journal, (std::vector<std::string>{"second.OnEnable"}));
}

TEST_F(HookOrderTest, AComponentAddedToAnActiveObjectIsCreatedAtOnce) {
    auto& object = scene.CreateObject("object");
    object.AddComponent<Recorder>(journal, "late");
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(HookOrderTest, PrefabIsBuiltInactiveThenActivatedWhole) {
    engine::Prefab prefab{"stage", [this](engine::GameObject& root) {
                              root.AddComponent<Recorder>(journal, "root");
                              root.CreateChild("tile").AddComponent<Recorder>(journal, "tile");
                              journal.push_back("built");
                          }};
    auto& root = scene.Instantiate(prefab);
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "tile.Awake",
                                                 "tile.OnEnable"}));
    EXPECT_TRUE(root.ActiveInHierarchy());

    journal.clear();
    prefab.active = false;
    auto& hidden = scene.Instantiate(prefab);
    EXPECT_EQ(journal, (std::vector<std::string>{"built"}));
    EXPECT_FALSE(hidden.ActiveSelf());
}

TEST_F(HookOrderTest, FindFirstActiveSkipsInactiveObjects) {
    auto& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    auto& hiddenRecorder = hidden.AddComponent<Recorder>(journal, "a");
    auto& shown = scene.CreateObject("shown").CreateChild("inner");
    auto& shownRecorder = shown.AddComponent<Recorder>(journal, "b");

    EXPECT_EQ(scene.FindFirstActive<Recorder>(), &shownRecorder);
    hidden.SetActive(true);
    EXPECT_EQ(scene.FindFirstActive<Recorder>(), &hiddenRecorder);
}

TEST_F(HookOrderTest, ReparentingKeepsTheWorldPositionAndUpdatesActivation) {
    auto& board = scene.CreateObject("board");
    board.GetTransform().localPosition = {10, 0, 0};
    board.SetActive(false);
    auto& piece = scene.CreateObject("piece");
    piece.GetTransform().localPosition = {1, 2, 3};
    piece.AddComponent<Recorder>(journal, "piece");
    journal.clear();

    piece.SetParent(&board);
    EXPECT_EQ(journal, (std::vector<std::string>{"piece.OnDisable"}));
    EXPECT_NEAR(piece.GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(piece.GetTransform().localPosition.x, -9.0f, 1e-5f);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

}  // namespace
