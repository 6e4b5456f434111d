#include "play/movement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/vector_printing.h"
#include "src/zeros/play_fixture.h"
#include "zeros/zero_states.h"

namespace {

glm::vec3 Cell(float row, float column = 0) { return {row, 0, column}; }

// A column of the board: one line per row, so the rows run along x and a swipe Down goes towards +x. The
// stage's end point stands apart, two columns off.
std::string Column(const std::string& cells) {
    std::string text;
    for (char cell : cells) text += std::string("|") + cell + "\n";
    return text + "|  E\n";
}

class MovementTest : public PlayFixture {
public:
    MovementTest() { driver->appliesHeat = false; }
    // Frames until the selected zero is `distance` or less from its target.
    void SlideUntilWithin(float distance) {
        ZeroController& zero = ZeroAt(0);
        ASSERT_TRUE(
            AdvanceUntil([&] { return glm::distance(zero.Position(), TargetCell(zero)) <= distance; }));
    }
};

struct MovementCase {
    const char* name;
    std::string stage;
    // What happens before and between the swipes, given the test.
    std::function<void(MovementTest&)> setUp;
    std::function<void(MovementTest&)> swipes;
    glm::vec3 restingCell;
    // Long slides are stepped in longer frames; where a slide ends does not depend on it.
    float frame = PlayFixture::kFrame;
};

TEST_F(MovementTest, EachSlideEndsWhereTheBoardStopsIt) {
    const MovementCase cases[] = {
        {"a row to x = 5", Column("S....."), nullptr, [](auto& t) { t.Swipe(Direction::Down); }, Cell(5)},
        {"another zero resting at 3", Column("S..S.."), nullptr, [](auto& t) { t.Swipe(Direction::Down); },
         Cell(2)},
        {"another zero resting on an end point at 3", "|S\n|.\n|.\n|ES\n|.\n|.\n",
         [](auto& t) { t.ZeroAt(1).MoveTo(t.Tile(3, 0)); }, [](auto& t) { t.Swipe(Direction::Down); },
         Cell(3)},
        {"another zero resting on an intersection at 3", "|S\n|.\n|.\n|+S\n|.\n|.\n|  E\n",
         [](auto& t) {
             t.ZeroAt(1).MoveTo(t.Tile(3, 0));
             t.Advance(0.1f);
         },
         [](auto& t) { t.Swipe(Direction::Down); }, Cell(2)},
        {"another zero resting on an arrow at 3", "|S\n|.\n|.\n|vS\n|.\n|.\n|  E\n",
         [](auto& t) {
             t.ZeroAt(1).MoveTo(t.Tile(3, 0));
             t.Advance(0.1f);
         },
         [](auto& t) { t.Swipe(Direction::Down); }, Cell(2)},
        {"an unused trapdoor is crossed", Column("S.T..."), nullptr,
         [](auto& t) { t.Swipe(Direction::Down); }, Cell(5)},
        {"a used trapdoor stops the slide before it", Column("S.T..."),
         [](auto& t) {
             t.Swipe(Direction::Down);
             t.Advance(1.0f);
             ASSERT_TRUE(t.Tile(2, 0)->IsUsed());
             t.ZeroAt(0).MoveTo(t.Tile(0, 0));
             t.Advance(0.1f);
         },
         [](auto& t) { t.Swipe(Direction::Down); }, Cell(1)},
        {"a hidden tile", Column("S....."),
         [](auto& t) {
             // As a tile that has vanished: gone from the play's board, and out of sight.
             t.Tile(4, 0)->NoteHidden();
             t.Tile(4, 0)->GetGameObject().SetActive(false);
         },
         [](auto& t) { t.Swipe(Direction::Down); }, Cell(3)},
        {"a tile that vanished behind the zero stops the slide back before it",
         "legend h Regular doesHide=yes\n" + Column("S.h..."),
         [](auto& t) {
             t.Swipe(Direction::Down);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(0).IsInTargetPosition(); }));
             ASSERT_FALSE(t.Tile(2, 0)->IsActive());
         },
         [](auto& t) { t.Swipe(Direction::Up); }, Cell(3)},
        {"a gap first", "|S\n|\n|. E\n", nullptr, [](auto& t) { t.Swipe(Direction::Down); }, Cell(0)},
        {"a swipe 1.5 units from the target is queued", "|S\n|.\n|.\n|.\n|.\n|...\n|   E\n", nullptr,
         [](auto& t) {
             t.Swipe(Direction::Down);
             t.SlideUntilWithin(1.5f);
             t.Swipe(Direction::Right);
         },
         Cell(5, 2)},
        {"a swipe 2.5 units from the target is dropped", "|S\n|.\n|.\n|.\n|.\n|...\n|   E\n", nullptr,
         [](auto& t) {
             t.Swipe(Direction::Down);
             t.SlideUntilWithin(2.5f);
             t.Swipe(Direction::Right);
         },
         Cell(5)},
        {"sliding into an arrow that points the same way re-targets at once", Column("S..v..."), nullptr,
         [](auto& t) {
             t.Swipe(Direction::Down);
             t.SlideUntilWithin(2.5f);
             t.Swipe(Direction::Down);
             EXPECT_EQ(t.TargetCell(t.ZeroAt(0)), Cell(6));
         },
         Cell(6)},
        {"120 floor tiles end on the 99th", "|S" + std::string(119, '.') + "\n|\n|E\n", nullptr,
         [](auto& t) { t.Swipe(Direction::Right); }, Cell(0, 98), 0.1f},
        {"an arrow pointing at an occupied cell", "|S.>S\n|\n|E\n", nullptr,
         [](auto& t) { t.Swipe(Direction::Right); }, Cell(0, 2)},
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadStage(c.stage);
        Select(0);
        if (c.setUp) c.setUp(*this);
        c.swipes(*this);
        ZeroController& zero = ZeroAt(0);
        ASSERT_TRUE(AdvanceUntil([&] { return zero.IsInTargetPosition() && zero.nextTargetTile == nullptr; },
                                 30.0f, c.frame));
        Advance(0.5f);
        EXPECT_TRUE(zero.IsInTargetPosition());
        EXPECT_EQ(zero.Position(), c.restingCell);
    }
}

TEST_F(MovementTest, AHazardDoesNotStopTheSlideButTheZeroMeetsItOnTheWay) {
    driver->appliesHeat = true;
    LoadStage(Column("S.X..."));
    Swipe(Direction::Down);
    EXPECT_EQ(TargetCell(ZeroAt(0)), Cell(5));
    Advance(1.0f);
    EXPECT_TRUE(ZeroAt(0).IsCurrentState<ZeroStates::HazardState>());
    EXPECT_NEAR(ZeroAt(0).Position().x, 1.5f, 0.2f);
}

TEST_F(MovementTest, AnArrowSteersTheZeroItPushesAndLetsGoOfOneThatSendsItNowhere) {
    const struct {
        const char* name;
        std::string stage;
        std::function<void(MovementTest&)> swipes;
        glm::vec3 restingCell;
    } cases[] = {
        {"a swipe while the arrow pushes does not steer", "|S.>...\n|E\n",
         [](auto& t) {
             t.Swipe(Direction::Right);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(0).zero.currentTile == t.Tile(0, 2); }));
             t.Swipe(Direction::Left);
         },
         Cell(0, 5)},
        {"an arrow pointing off the board lets the zero go", "|S.>\n|E\n",
         [](auto& t) {
             t.Swipe(Direction::Right);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(0).IsInTargetPosition(); }));
             t.Advance(0.2f);
             t.Swipe(Direction::Left);
         },
         Cell(0, 0)},
        {"a one-shot arrow that has had its push lets the zero go",
         "legend o Auto usesType=One\n|S.o..\n|E\n",
         [](auto& t) {
             t.Swipe(Direction::Right);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(0).Position() == Cell(0, 4); }));
             t.Advance(0.2f);
             t.Swipe(Direction::Left);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(0).Position() == Cell(0, 2); }));
             t.Advance(0.2f);
             t.Swipe(Direction::Left);
         },
         Cell(0, 0)},
        {"an arrow held up by another zero pushes once that zero has gone and the zero is chosen again",
         "|S.>S\n|   .\n|E  .\n",
         [](auto& t) {
             t.Swipe(Direction::Right);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(0).Position() == Cell(0, 2); }));
             t.Advance(0.2f);
             t.Select(1);
             t.Swipe(Direction::Down);
             ASSERT_TRUE(t.AdvanceUntil([&] { return t.ZeroAt(1).Position() == Cell(2, 3); }));
             t.Select(0);
         },
         Cell(0, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadStage(c.stage);
        Select(0);
        c.swipes(*this);
        ZeroController& zero = ZeroAt(0);
        ASSERT_TRUE(
            AdvanceUntil([&] { return zero.IsInTargetPosition() && zero.nextTargetTile == nullptr; }));
        Advance(0.5f);
        EXPECT_EQ(zero.Position(), c.restingCell);
    }
}

}  // namespace
