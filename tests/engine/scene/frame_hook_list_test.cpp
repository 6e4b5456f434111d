// The frame loop keeps, from frame to frame, the list of components each hook pass calls, and takes it
// again only when the tree has changed. These cases change the tree between frames and in the middle of
// one, and check what the next passes call, and in which order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes each frame hook it receives as "tag.F", "tag.U" or "tag.L".
class FrameRecorder : public engine::Component {
public:
    FrameRecorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

protected:
    void FixedUpdate() override { journal_.push_back(tag_ + ".F"); }
    void Update() override { journal_.push_back(tag_ + ".U"); }
    void LateUpdate() override { journal_.push_back(tag_ + ".L"); }

    std::vector<std::string>& journal_;
    std::string tag_;
};

// Has only an after-frame hook: the other two are left empty, and the loop learns to pass it over there.
class LateOnly : public engine::Component {
public:
    LateOnly(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

protected:
    void LateUpdate() override { journal_.push_back(tag_ + ".L"); }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Overrides the every-frame hook of a recorder, calling it first: both parts run, every frame.
class Extended : public FrameRecorder {
public:
    using FrameRecorder::FrameRecorder;

protected:
    void Update() override {
        FrameRecorder::Update();
        journal_.push_back(tag_ + "+.U");
    }
};

// Runs the change of a case from its every-frame hook, in the frame it is told to.
class Actor : public engine::Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// actor, a, b, holder > c, late: the actor walks first, so what it changes comes later in the same pass.
struct Board {
    engine::Scene scene;
    std::vector<std::string> journal;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* holder = nullptr;
    engine::GameObject* c = nullptr;
    Actor* actor = nullptr;

    Board() {
        scene.Clock().fixedDeltaTime = kFrame;  // One physics step a frame.
        actor = &scene.CreateObject("actor").AddComponent<Actor>();
        a = &scene.CreateObject("a");
        a->AddComponent<FrameRecorder>(journal, "a");
        b = &scene.CreateObject("b");
        b->AddComponent<FrameRecorder>(journal, "b");
        holder = &scene.CreateObject("holder");
        c = &holder->CreateChild("c");
        c->AddComponent<FrameRecorder>(journal, "c");
        scene.CreateObject("late").AddComponent<LateOnly>(journal, "late");
    }

    std::vector<std::string> Frame() {
        journal.clear();
        scene.AdvanceFrame(kFrame);
        return journal;
    }
};

// The journal of one frame: the tags called in the physics step, the frame and the after-frame passes.
std::vector<std::string> Calls(const std::string& fixed, const std::string& update, const std::string& late) {
    std::vector<std::string> calls;
    const auto add = [&](const std::string& tags, const char* hook) {
        std::string tag;
        for (char ch : tags + " ") {
            if (ch != ' ') {
                tag += ch;
            } else if (!tag.empty()) {
                calls.push_back(tag + hook);
                tag.clear();
            }
        }
    };
    add(fixed, ".F");
    add(update, ".U");
    add(late, ".L");
    return calls;
}

enum class When { BetweenFrames, DuringUpdate };

struct ListCase {
    const char* name;
    When when;
    std::function<void(Board&)> change;
    std::vector<std::string> frameOfChange;
    std::vector<std::string> frameAfter;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ListCase& listCase, std::ostream* out) { *out << listCase.name; }

class FrameHookListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(FrameHookListTest, PassesSeeTheTreeAsItIsWhenTheyBegin) {
    const ListCase& c = GetParam();
    Board board;
    EXPECT_EQ(board.Frame(), Calls("a b c", "a b c", "a b c late")) << "the first frame";
    EXPECT_EQ(board.Frame(), Calls("a b c", "a b c", "a b c late")) << "a frame with nothing changed";

    if (c.when == When::BetweenFrames)
        c.change(board);
    else
        board.actor->onUpdate = [&] { c.change(board); };
    EXPECT_EQ(board.Frame(), c.frameOfChange) << "the frame of the change";
    EXPECT_EQ(board.Frame(), c.frameAfter) << "the frame after";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameHookListTest,
    ::testing::Values(
        ListCase{"HiddenBetweenFrames", When::BetweenFrames, [](Board& t) { t.b->SetActive(false); },
                 Calls("a c", "a c", "a c late"), Calls("a c", "a c", "a c late")},
        ListCase{"ParentHiddenBetweenFrames", When::BetweenFrames,
                 [](Board& t) { t.holder->SetActive(false); }, Calls("a b", "a b", "a b late"),
                 Calls("a b", "a b", "a b late")},
        ListCase{"HiddenAndShownBetweenFrames", When::BetweenFrames,
                 [](Board& t) {
                     t.b->SetActive(false);
                     t.b->SetActive(true);
                 },
                 Calls("a b c", "a b c", "a b c late"), Calls("a b c", "a b c", "a b c late")},
        ListCase{"AddedBetweenFrames", When::BetweenFrames,
                 [](Board& t) { t.a->AddComponent<FrameRecorder>(t.journal, "d"); },
                 Calls("a d b c", "a d b c", "a d b c late"), Calls("a d b c", "a d b c", "a d b c late")},
        ListCase{"NewObjectBetweenFrames", When::BetweenFrames,
                 [](Board& t) { t.scene.CreateObject("e").AddComponent<FrameRecorder>(t.journal, "e"); },
                 Calls("a b c e", "a b c e", "a b c late e"), Calls("a b c e", "a b c e", "a b c late e")},
        ListCase{"NewChildOfAHiddenObjectBetweenFrames", When::BetweenFrames,
                 [](Board& t) {
                     t.b->SetActive(false);
                     t.b->CreateChild("e").AddComponent<FrameRecorder>(t.journal, "e");
                     t.b->SetActive(true);
                 },
                 Calls("a b e c", "a b e c", "a b e c late"), Calls("a b e c", "a b e c", "a b e c late")},
        ListCase{"ReparentedBetweenFrames", When::BetweenFrames, [](Board& t) { t.a->SetParent(t.holder); },
                 Calls("b c a", "b c a", "b c a late"), Calls("b c a", "b c a", "b c a late")},
        ListCase{"ExtendedHookAddedBetweenFrames", When::BetweenFrames,
                 [](Board& t) { t.b->AddComponent<Extended>(t.journal, "x"); },
                 Calls("a b x c", "a b x x+ c", "a b x c late"),
                 Calls("a b x c", "a b x x+ c", "a b x c late")},
        ListCase{"HiddenDuringUpdate", When::DuringUpdate, [](Board& t) { t.c->SetActive(false); },
                 Calls("a b c", "a b", "a b late"), Calls("a b", "a b", "a b late")},
        ListCase{"HiddenAndShownDuringUpdate", When::DuringUpdate,
                 [](Board& t) {
                     t.b->SetActive(false);
                     t.b->SetActive(true);
                 },
                 Calls("a b c", "a c", "a c late"), Calls("a b c", "a b c", "a b c late")},
        ListCase{"NewObjectDuringUpdateWaitsAFrame", When::DuringUpdate,
                 [](Board& t) {
                     t.b->SetActive(false);
                     t.scene.CreateObject("e").AddComponent<FrameRecorder>(t.journal, "e");
                 },
                 Calls("a b c", "a c", "a c late"), Calls("a c e", "a c e", "a c late e")},
        ListCase{"AddedDuringUpdateWaitsAFrame", When::DuringUpdate,
                 [](Board& t) { t.b->AddComponent<FrameRecorder>(t.journal, "d"); },
                 Calls("a b c", "a b c", "a b c late"), Calls("a b d c", "a b d c", "a b d c late")},
        ListCase{"ReparentedDuringUpdate", When::DuringUpdate, [](Board& t) { t.a->SetParent(t.holder); },
                 Calls("a b c", "a b c", "b c a late"), Calls("b c a", "b c a", "b c a late")}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A hook that runs a frame of its own (a driver stepping the scene from inside it) walks a list of its
// own; the outer pass goes on with the list it began with.
class Stepper : public engine::Component {
public:
    explicit Stepper(std::vector<std::string>& journal) : journal_(journal) {}
    bool stepOnce = false;

protected:
    void Update() override {
        journal_.push_back("stepper.U");
        if (!std::exchange(stepOnce, false)) return;
        GetGameObject().CreateChild("inner").AddComponent<FrameRecorder>(journal_, "inner");
        GetScene().AdvanceFrame(kFrame);
    }

private:
    std::vector<std::string>& journal_;
};

TEST(FrameHookListNestingTest, AFrameRunFromAHookWalksItsOwnList) {
    engine::Scene scene;
    scene.Clock().fixedDeltaTime = 1.0f;  // No physics steps.
    std::vector<std::string> journal;
    auto& stepper = scene.CreateObject("stepper").AddComponent<Stepper>(journal);
    scene.CreateObject("after").AddComponent<FrameRecorder>(journal, "after");
    scene.AdvanceFrame(kFrame);

    journal.clear();
    stepper.stepOnce = true;
    scene.AdvanceFrame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"stepper.U", "stepper.U", "inner.U", "after.U", "inner.L",
                                                 "after.L", "after.U", "inner.L", "after.L"}))
        << "the inner frame calls what the tree holds then; the outer pass goes on with the list it began "
           "with";
}

}  // namespace
