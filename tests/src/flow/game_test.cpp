#include <gtest/gtest.h>

#include "data/config.h"
#include "flow/game.h"

namespace {

// The remote thresholds as a title might set them; restored after each test.
class GameRateUsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::sessionCountForRateUs = 3;
        Config::playCountForLevelCompleteRateUs = 2;
        Config::livesCountForGameOverRateUs = 1;
        game.player.data.userData.sessionCount = 3;
        game.session.playCount = 2;
        game.player.lives.value = 1;
    }
    void TearDown() override {
        Config::sessionCountForRateUs = 0;
        Config::playCountForLevelCompleteRateUs = 0;
        Config::livesCountForGameOverRateUs = 0;
    }

    Game game;
};

TEST_F(GameRateUsTest, EveryConditionOfTheLevelCompleteOfferIsNeeded) {
    EXPECT_TRUE(game.IsLevelCompleteRateUsPanelSession());

    struct Case {
        const char* what;
        void (*change)(Game&);
    };
    const Case cases[] = {
        {"has rated", [](Game& g) { g.player.data.userData.hasRatedUs = true; }},
        {"too early a session", [](Game& g) { g.player.data.userData.sessionCount = 2; }},
        {"too few plays in this run", [](Game& g) { g.session.playCount = 1; }},
        {"already offered in this run", [](Game& g) { g.session.hasShownLevelCompleteRateUsPanel = true; }},
    };
    for (const Case& c : cases) {
        Game changed = game;
        c.change(changed);
        EXPECT_FALSE(changed.IsLevelCompleteRateUsPanelSession()) << c.what;
    }
}

TEST_F(GameRateUsTest, TheLevelCompleteOfferComesBackInANewRun) {
    game.session.hasShownLevelCompleteRateUsPanel = true;
    ASSERT_FALSE(game.IsLevelCompleteRateUsPanelSession());
    game.session = Session{};
    game.session.playCount = 2;
    EXPECT_TRUE(game.IsLevelCompleteRateUsPanelSession());
}

TEST_F(GameRateUsTest, EveryConditionOfTheGameOverOfferIsNeeded) {
    EXPECT_TRUE(game.IsGameOverRateUsPanelSession());
    game.session.playCount = 0;  // plays do not matter after a loss
    EXPECT_TRUE(game.IsGameOverRateUsPanelSession());

    struct Case {
        const char* what;
        void (*change)(Game&);
    };
    const Case cases[] = {
        {"has rated", [](Game& g) { g.player.data.userData.hasRatedUs = true; }},
        {"too early a session", [](Game& g) { g.player.data.userData.sessionCount = 2; }},
        {"more lives than the threshold", [](Game& g) { g.player.lives.value = 2; }},
        {"already offered in this run", [](Game& g) { g.session.hasShownGameOverRateUsPanel = true; }},
    };
    for (const Case& c : cases) {
        Game changed = game;
        c.change(changed);
        EXPECT_FALSE(changed.IsGameOverRateUsPanelSession()) << c.what;
    }
}

}  // namespace
