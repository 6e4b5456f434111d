// Hints followed through the rules, as a player who does what each one says: from the start of every
// shipped level, after a wrong first stroke, and on small boards that show each kind of hint.
#include "solver/hint.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "board/stage_board.h"
#include "board/stage_file.h"
#include "data/config.h"
#include "data/enum_names.h"
#include "solver/level_catalogue.h"
#include "support/test_stage.h"

// Failed expectations show cells as (row, column).
static void PrintTo(const Cell& cell, std::ostream* os) { *os << "(" << cell.x << ", " << cell.z << ")"; }

namespace {

const LevelCatalogue& Catalogue() {
    static const LevelCatalogue catalogue = LoadLevelCatalogue();
    return catalogue;
}

int ZeroCount(const PlayPosition& position) { return static_cast<int>(position.board.zeroCells.size()); }

bool Won(const PlayPosition& position) { return position.arrived == (1u << ZeroCount(position)) - 1; }

struct Asked {
    Hint hint;
    std::shared_ptr<const KnownPlay> play;
};

Asked Ask(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options) {
    HintSearch search(stage, position, options);
    while (!search.Step(std::chrono::hours(1))) {
    }
    return {search.Result(), search.Play()};
}

std::string Describe(const Hint& hint) {
    return std::string(hint.chooseZeroFirst ? "tap " : "") + ToString(hint.zero) + " " +
           ToString(hint.direction) +
           (hint.waitSeconds > 0.0f ? " after " + std::to_string(hint.waitSeconds) + " s" : "");
}

// The position once the player has done what the hint says: tapped its zero if it asks for that, waited,
// stroked. None, with a failure, when the rules do not let the hint be followed or the zero stops
// elsewhere than the hint shows.
std::optional<PlayPosition> Follow(const StageDefinition& stage, PlayPosition position, const Hint& hint,
                                   float levelHeat) {
    SolveOptions rules;
    rules.levelHeat = levelHeat;
    if (hint.chooseZeroFirst) {
        const auto tapped = PositionAfterMove(stage, position, {SolverMove::Kind::Tap, hint.zero}, rules);
        if (!tapped) {
            ADD_FAILURE() << "cannot tap " << ToString(hint.zero);
            return std::nullopt;
        }
        position = *tapped;
    }
    SolverMove stroke{SolverMove::Kind::Stroke, hint.zero, hint.direction};
    stroke.waitSeconds = hint.waitSeconds;
    auto stroked = PositionAfterMove(stage, position, stroke, rules);
    if (!stroked) {
        ADD_FAILURE() << "cannot follow " << Describe(hint);
        return std::nullopt;
    }
    const auto zero = static_cast<std::size_t>(hint.zero);
    EXPECT_EQ(stroked->board.zeroCells[zero], hint.stop) << Describe(hint);
    EXPECT_FALSE(hint.path.empty()) << Describe(hint);
    if (!hint.path.empty()) {
        EXPECT_EQ(hint.path.front(), position.board.zeroCells[zero]) << Describe(hint);
        EXPECT_EQ(hint.path.back(), hint.stop) << Describe(hint);
    }
    return stroked;
}

struct Followed {
    bool won = false;
    int cherries = 0;
    // The hint that ended the play, when it was no step.
    std::optional<Hint::Kind> verdict;
    std::string trail;
};

// Asks for a hint and follows it until the play is won or a hint is no step. With `reuse`, each hint is
// asked with the play of the one before, as the game asks.
Followed FollowHints(const StageDefinition& stage, PlayPosition position, float levelHeat, bool reuse) {
    Followed followed;
    HintOptions options;
    options.levelHeat = levelHeat;
    for (int asked = 0; asked < 60 && !Won(position); ++asked) {
        const Asked answer = Ask(stage, position, options);
        if (reuse) options.lastPlay = answer.play;
        if (answer.hint.kind != Hint::Kind::Stroke && answer.hint.kind != Hint::Kind::Wait) {
            followed.verdict = answer.hint.kind;
            return followed;
        }
        followed.trail += Describe(answer.hint) + "; ";
        const auto next = Follow(stage, position, answer.hint, levelHeat);
        if (!next) return followed;
        position = *next;
    }
    followed.won = Won(position);
    followed.cherries = __builtin_popcount(position.cherries);
    return followed;
}

class ShippedLevelHintsTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelHintsTest, FollowingHintsFromTheStartWinsWithEveryCherry) {
    ASSERT_TRUE(Catalogue().errors.empty()) << Catalogue().errors.front().ToString();
    const CataloguedLevel& level = Catalogue().levels.at(static_cast<std::size_t>(GetParam()));
    const float heat = Catalogue().LevelHeat(static_cast<int>(level.stage.levelID));
    const PlayPosition start = StartPosition(level.stage);
    // Searched afresh at every step only where that is quick: levels of one zero.
    for (const bool reuse : {true, false}) {
        if (!reuse && ZeroCount(start) > 1) continue;
        const Followed followed = FollowHints(level.stage, start, heat, reuse);
        EXPECT_TRUE(followed.won) << level.stage.file << (reuse ? "" : " searched afresh") << ": "
                                  << followed.trail;
        EXPECT_EQ(followed.cherries, 3) << level.stage.file << ": " << followed.trail;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelHintsTest, testing::Range(0, kLevelIDCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return ToString(static_cast<LevelID>(info.param));
                         });

// A wrong first stroke on shipped levels: hints followed from there win with every cherry still to be
// had, or say at once that the level can no longer be won.
TEST(HintTest, AfterAWrongFirstStrokeHintsWinWhereTheLevelCanStillBeWon) {
    struct Case {
        LevelID level;
        ZeroID zero;
        Direction stroke;
        // 0: the level cannot be won any more.
        int cherries;
    };
    const Case cases[] = {
        // The bottom zero goes home first: the top one has nothing left to stop against.
        {LevelID::Level048, ZeroID::Zero02, Direction::Down, 0},
        // A zero that goes home at once is missed later as a stopper for the others.
        {LevelID::Level078, ZeroID::Zero03, Direction::Down, 0},
        {LevelID::Level073, ZeroID::Zero02, Direction::Left, 0},
        // On a level of rotating arrows too.
        {LevelID::Level050, ZeroID::Zero02, Direction::Right, 0},
        // The play goes on, with the cherries it can still reach.
        {LevelID::Level064, ZeroID::Zero01, Direction::Down, 1},
        {LevelID::Level004, ZeroID::Zero01, Direction::Right, 2},
        {LevelID::Level016, ZeroID::Zero01, Direction::Right, 1},
        {LevelID::Level033, ZeroID::Zero01, Direction::Right, 2},
        {LevelID::Level069, ZeroID::Zero02, Direction::Left, 2},
        // A level of rotating arrows.
        {LevelID::Level050, ZeroID::Zero02, Direction::Left, 2},
        // Wrong, but nothing is lost (the last on a level of blinking tiles).
        {LevelID::Level048, ZeroID::Zero01, Direction::Right, 3},
        {LevelID::Level028, ZeroID::Zero01, Direction::Right, 3},
        {LevelID::Level038, ZeroID::Zero01, Direction::Up, 3},
    };
    for (const Case& c : cases) {
        const CataloguedLevel& level = Catalogue().levels.at(static_cast<std::size_t>(c.level));
        const float heat = Catalogue().LevelHeat(static_cast<int>(c.level));
        SolveOptions rules;
        rules.levelHeat = heat;
        PlayPosition position = StartPosition(level.stage);
        if (position.selected != static_cast<int>(c.zero))
            position =
                PositionAfterMove(level.stage, position, {SolverMove::Kind::Tap, c.zero}, rules).value();
        const auto wrong =
            PositionAfterMove(level.stage, position, {SolverMove::Kind::Stroke, c.zero, c.stroke}, rules);
        ASSERT_TRUE(wrong) << level.stage.file << " " << ToString(c.stroke);
        const Followed followed = FollowHints(level.stage, *wrong, heat, true);
        const std::string name = level.stage.file + " after " + ToString(c.zero) + " " + ToString(c.stroke);
        if (c.cherries == 0) {
            EXPECT_EQ(followed.verdict, Hint::Kind::CannotBeWon) << name << ": " << followed.trail;
            EXPECT_EQ(followed.trail, "") << name;
        } else {
            EXPECT_TRUE(followed.won) << name << ": " << followed.trail;
            EXPECT_EQ(followed.cherries, c.cherries) << name << ": " << followed.trail;
        }
    }
}

TEST(HintTest, AHintNamesTheZeroToChooseTheStrokeAndThePathToItsStop) {
    // The top zero has to wait for the bottom one, which slides up first to stop it over its end point.
    const StageDefinition stage = Stage("|S.....\n|   ..\n|   E.\n|    S\n|    .\n|    E\n");
    const Hint first = NextHint(stage, StartPosition(stage), {});
    EXPECT_EQ(first.kind, Hint::Kind::Stroke);
    EXPECT_TRUE(first.chooseZeroFirst);
    EXPECT_EQ(first.zero, ZeroID::Zero02);
    EXPECT_EQ(first.direction, Direction::Up);
    EXPECT_EQ(first.path, (std::vector<Cell>{{3, 0, 4}, {2, 0, 4}, {1, 0, 4}, {0, 0, 4}}));
    EXPECT_EQ(first.stop, (Cell{0, 0, 4}));

    // An arrow's push is part of the path.
    const StageDefinition arrow = Stage("|S.v\n|  .\n|  E\n");
    const Hint pushed = NextHint(arrow, StartPosition(arrow), {});
    EXPECT_FALSE(pushed.chooseZeroFirst);
    EXPECT_EQ(pushed.direction, Direction::Right);
    EXPECT_EQ(pushed.path, (std::vector<Cell>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}}));
    EXPECT_EQ(pushed.movesLeft, 1);
}

TEST(HintTest, ABlinkingHazardOnTheWayMakesTheHintAWait) {
    // The play starts as the tile turns into a hazard, for a second: the stroke waits for it to turn back.
    const StageDefinition stage = Stage(
        "legend b Regular behaviour=Blinking blinksTo=Hazard delay=0 interval=1\n"
        "|S.b.E\n");
    const PlayPosition start = StartPosition(stage);
    const Hint hint = NextHint(stage, start, {});
    EXPECT_EQ(hint.kind, Hint::Kind::Wait);
    EXPECT_GT(hint.waitSeconds, 0.0f);
    EXPECT_LT(hint.waitSeconds, 2.0f);
    EXPECT_EQ(hint.direction, Direction::Right);
    const Followed followed = FollowHints(stage, start, 0.0f, false);
    EXPECT_TRUE(followed.won) << followed.trail;
}

TEST(HintTest, ADelayedHazardLitBeforeTheHintMakesTheHintAWaitUntilItIsOut) {
    // A zero stood on the hazard a moment ago: it is on now, for another second and a half.
    const StageDefinition stage = Stage(
        "legend d Regular hazard=delayed delayTime=1 activeTime=2\n"
        "|S.d.E\n");
    const std::optional<TileIndex> hazard = BoardOfStage(stage).TileAt({0, 0, 2});
    ASSERT_TRUE(hazard);
    PlayPosition position = StartPosition(stage);
    const double now = position.clockSeconds;
    struct Case {
        const char* what;
        double on;
        double off;
        bool waits;
    };
    for (const Case& c : {Case{"on now", now - 0.5, now + 1.5, true},
                          Case{"still to come on, as the zero gets there", now + 0.1, now + 2.1, true},
                          Case{"out already", now - 3.0, now - 1.0, false}}) {
        position.litHazards = {{*hazard, c.on, c.off}};
        const Hint hint = NextHint(stage, position, {});
        EXPECT_EQ(hint.kind, c.waits ? Hint::Kind::Wait : Hint::Kind::Stroke) << c.what;
        EXPECT_EQ(hint.direction, Direction::Right) << c.what;
        if (c.waits) {
            EXPECT_GT(now + hint.waitSeconds, c.off) << c.what;
        }
    }
}

TEST(HintTest, APlayThatCannotBeWonOrCannotBeSearchedInTimeSaysSo) {
    const StageDefinition stage = Stage("|S.........E\n");
    PlayPosition melting = StartPosition(stage);
    melting.swiped = 1;
    melting.health = {0.01f * Config::playInitialHealth};
    HintOptions hot;
    hot.levelHeat = 5.0f;
    EXPECT_EQ(NextHint(stage, melting, hot).kind, Hint::Kind::CannotBeWon);
    melting.health = {Config::playInitialHealth};
    EXPECT_EQ(NextHint(stage, melting, hot).kind, Hint::Kind::Stroke);

    // The cherry lies past a trapdoor, which shuts the way home once crossed: the hint wins without it.
    const StageDefinition trapdoor = Stage("|E.S.T..\ncollectable Cherry Collectable001 0,6\n");
    const Hint without = NextHint(trapdoor, StartPosition(trapdoor), {});
    EXPECT_EQ(without.kind, Hint::Kind::Stroke);
    EXPECT_FALSE(without.allCherries);
    EXPECT_EQ(without.cherries, 0);
    EXPECT_EQ(without.direction, Direction::Left);

    // A position no play can be in is no proof that the level is lost.
    PlayPosition broken = StartPosition(stage);
    broken.selected = 1;
    EXPECT_EQ(NextHint(stage, broken, {}).kind, Hint::Kind::NotFound);
    broken.selected = 0;
    broken.health.clear();
    EXPECT_EQ(NextHint(stage, broken, {}).kind, Hint::Kind::NotFound);
    // Nor is there a next step once the play is won.
    broken = StartPosition(stage);
    broken.arrived = 1;
    EXPECT_EQ(NextHint(stage, broken, {}).kind, Hint::Kind::NotFound);

    const CataloguedLevel& big = Catalogue().levels.at(static_cast<std::size_t>(LevelID::Level061));
    HintOptions bounded;
    bounded.stateLimit = 100;
    EXPECT_EQ(NextHint(big.stage, StartPosition(big.stage), bounded).kind, Hint::Kind::NotFound);
}

TEST(HintTest, ASearchInSlicesAnswersWhatASearchAtOnceDoes) {
    const CataloguedLevel& level = Catalogue().levels.at(static_cast<std::size_t>(LevelID::Level051));
    HintOptions options;
    options.levelHeat = Catalogue().LevelHeat(static_cast<int>(LevelID::Level051));
    const PlayPosition start = StartPosition(level.stage);
    HintSearch sliced(level.stage, start, options);
    int slices = 1;
    while (!sliced.Step(std::chrono::microseconds(1))) ++slices;
    EXPECT_GT(slices, 10);
    const Hint atOnce = NextHint(level.stage, start, options);
    EXPECT_EQ(Describe(sliced.Result()), Describe(atOnce));
    EXPECT_EQ(sliced.Result().path, atOnce.path);
    EXPECT_EQ(sliced.Result().movesLeft, atOnce.movesLeft);
}

}  // namespace
