#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config.h"
#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "platform/localization_tables.h"
#include "play/level.h"
#include "play/zero.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "services/player.h"
#include "src/screens/scoped_level_catalogue.h"
#include "support/scoped_assets.h"
#include "ui/button_animation_controller.h"

namespace {

void Frames(engine::Scene& scene, float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.01f) scene.AdvanceFrame(0.01f);
}

// The level screen with two title letters.
class LevelScreenControllerTest : public ::testing::Test {
protected:
    LevelScreenControllerTest() {
        engine::GameObject& root = scene.CreateObject("LevelScreen");
        screen = &root.AddComponent<LevelScreenController>();
        screen->hud = &root.CreateChild("Hud");
        screen->cherriesText = &screen->hud->CreateChild("Cherries").AddComponent<engine::Text>();
        screen->titlesPanel = &root.CreateChild("Titles");
        for (const char* slot : {"First", "Second"})
            screen->titles.push_back(&screen->titlesPanel->CreateChild(slot).AddComponent<engine::Text>());
        screen->Init();
    }

    engine::Scene scene;
    LevelScreenController* screen = nullptr;
};

TEST_F(LevelScreenControllerTest, TheTitleSpellsTheNameLetterByLetterForItsTimeWithoutTheBar) {
    ASSERT_FALSE(screen->IsActive());
    screen->ShowTitle("12");
    EXPECT_EQ(screen->titles[0]->text, "1");
    EXPECT_EQ(screen->titles[1]->text, "2");
    EXPECT_TRUE(screen->titlesPanel->ActiveInHierarchy());
    EXPECT_FALSE(screen->hud->ActiveInHierarchy());

    Frames(scene, 1.15f);
    EXPECT_TRUE(screen->titlesPanel->ActiveInHierarchy());
    Frames(scene, 0.1f);
    EXPECT_FALSE(screen->titlesPanel->ActiveSelf());
    EXPECT_TRUE(screen->IsActive());
    // The bar comes back with the next showing, not with the end of the title.
    EXPECT_FALSE(screen->hud->ActiveSelf());
    screen->Show(Level{});
    EXPECT_TRUE(screen->hud->ActiveInHierarchy());
}

TEST_F(LevelScreenControllerTest, ATitleCutShortByHidingTheScreenIsGoneAtTheNextShowing) {
    screen->ShowTitle("12");
    Frames(scene, 0.5f);
    screen->Hide();  // paused while the level opens
    Frames(scene, 2.0f);
    screen->Show(Level{});
    EXPECT_FALSE(screen->titlesPanel->ActiveSelf());
    EXPECT_TRUE(screen->hud->ActiveInHierarchy());
}

TEST_F(LevelScreenControllerTest, ANameShorterThanTheTitleHidesTheSlotsItDoesNotFill) {
    screen->ShowTitle("7");
    EXPECT_EQ(screen->titles[0]->text, "7");
    EXPECT_TRUE(screen->titles[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->titles[1]->GetGameObject().ActiveSelf());

    screen->ShowTitle("12");
    EXPECT_TRUE(screen->titles[1]->GetGameObject().ActiveSelf());
}

// The chosen zero's health, followed every frame; urgent below the countdown share, none while no zero
// is chosen.
TEST_F(LevelScreenControllerTest, TheHealthReadoutFollowsTheChosenZeroAndTurnsUrgentWellBeforeItBreaks) {
    screen->healthPanel = &screen->hud->CreateChild("Health");
    screen->healthFill = &screen->healthPanel->CreateChild("Fill").AddComponent<engine::Image>();
    screen->healthText = &screen->healthPanel->CreateChild("Figure").AddComponent<engine::Text>();
    Level level;
    Zero zero(ZeroID::Zero01);
    zero.health.SetInitialValue(200.0f);
    level.play.zeros.push_back(&zero);
    level.play.currentZeroID = ZeroID::Zero01;
    screen->Show(level);
    struct Case {
        float health;
        std::string figure;
        bool urgent;
    };
    for (const Case& c : {Case{200.0f, "100%", false}, Case{121.0f, "61%", false}, Case{61.0f, "31%", false},
                          Case{59.0f, "30%", true}, Case{1.0f, "1%", true}, Case{0.0f, "0%", true}}) {
        zero.health.SetValue(c.health);
        Frames(scene, 0.02f);
        EXPECT_EQ(screen->healthText->text, c.figure) << c.health;
        EXPECT_NEAR(screen->healthFill->FillAmount(), c.health / 200.0f, 1e-5f) << c.health;
        EXPECT_EQ(screen->HealthIsUrgent(), c.urgent) << c.health;
        EXPECT_TRUE(screen->healthPanel->ActiveSelf());
    }
    level.play.currentZeroID = ZeroID::None;
    Frames(scene, 0.02f);
    EXPECT_FALSE(screen->healthPanel->ActiveSelf()) << "no zero chosen, no readout";
}

TEST_F(LevelScreenControllerTest, TheCherriesOfThePlayAreBoundOnceAndFollowedWithinAFrame) {
    Level level;
    level.play.SetCollectableID(CollectableID::Collectable002);
    screen->Show(level);
    EXPECT_EQ(screen->cherriesText->text, "1");

    level.play.SetCollectableID(CollectableID::Collectable005);
    scene.AdvanceFrame(0.01f);
    EXPECT_EQ(screen->cherriesText->text, "2");

    // A later showing for a new play leaves the writing to the binding, which sees the reset at once.
    screen->Hide();
    level.play.Init();
    screen->Show(level);
    EXPECT_EQ(screen->cherriesText->text, "2");
    scene.AdvanceFrame(0.01f);
    EXPECT_EQ(screen->cherriesText->text, "0");
}

// The hint parts of the level screen, with the shipped English texts.
class LevelScreenHintTest : public LevelScreenControllerTest {
protected:
    LevelScreenHintTest() {
        EXPECT_TRUE(LocalizationTables::Load("Localization"));
        EXPECT_TRUE(LocalizationTables::SetCurrentLanguage("English"));
        engine::GameObject& root = screen->GetGameObject();
        screen->hintPriceText = &root.CreateChild("HintPrice").AddComponent<engine::Text>();
        screen->hintPanel = &root.CreateChild("HintBand");
        screen->hintMessageText = &screen->hintPanel->CreateChild("Message").AddComponent<engine::Text>();
        screen->hintCountdown = &screen->hintPanel->CreateChild("Countdown");
        screen->hintRing = &screen->hintCountdown->CreateChild("Ring").AddComponent<engine::Image>();
        screen->hintSecondsText = &screen->hintCountdown->CreateChild("Seconds").AddComponent<engine::Text>();
        screen->Init();
        screen->Show(level);
    }

    Level level;
};

TEST_F(LevelScreenHintTest, TheButtonSaysFreeThePriceOrHowManyCoinsAreMissing) {
    struct Case {
        int price;
        int coinsNeeded;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0, "Free"}, Case{10, 0, "10"}, Case{10, 7, "7 more"}, Case{25, 25, "25 more"}}) {
        screen->ShowHintPrice(c.price, c.coinsNeeded);
        EXPECT_EQ(screen->hintPriceText->text, c.text) << c.price << " with " << c.coinsNeeded << " missing";
    }
}

TEST_F(LevelScreenHintTest, ASearchShowsAsThinkingOnlyAfterAMomentAndThePriceComesBack) {
    screen->ShowHintPrice(10, 0);
    screen->ShowHintThinking();
    Frames(scene, LevelScreenController::kHintThinkingDelay - 0.05f);
    EXPECT_EQ(screen->hintPriceText->text, "10") << "a quick answer never flickers";
    Frames(scene, 0.1f);
    EXPECT_EQ(screen->hintPriceText->text, "Thinking…");
    EXPECT_EQ(screen->HintCaption(), "Thinking…");
    screen->ShowHintPrice(10, 0);
    EXPECT_EQ(screen->hintPriceText->text, "Thinking…") << "a price written while thinking waits";
    screen->HideHint();
    EXPECT_EQ(screen->hintPriceText->text, "10");
    EXPECT_EQ(screen->HintCaption(), "");
}

TEST_F(LevelScreenHintTest, TheWaitRingRunsDownAndTheBandGoesWhenItIsEmpty) {
    screen->ShowHintWait(2.0f);
    EXPECT_TRUE(screen->hintPanel->ActiveInHierarchy());
    EXPECT_EQ(screen->HintCaption(), "Wait for it…");
    Frames(scene, 0.5f);
    EXPECT_NEAR(screen->hintRing->FillAmount(), 0.75f, 0.02f);
    EXPECT_EQ(screen->hintSecondsText->text, "2");
    Frames(scene, 1.0f);
    EXPECT_EQ(screen->hintSecondsText->text, "1");
    Frames(scene, 0.6f);
    EXPECT_FALSE(screen->hintPanel->ActiveSelf());

    screen->ShowHintCannotBeWon();
    EXPECT_TRUE(screen->hintPanel->ActiveInHierarchy());
    EXPECT_EQ(screen->hintSecondsText->text, "!");
    EXPECT_FLOAT_EQ(screen->hintRing->FillAmount(), 1.0f);
    EXPECT_EQ(screen->HintCaption(), "This play cannot be won.");
    Frames(scene, 3.0f);
    EXPECT_TRUE(screen->hintPanel->ActiveInHierarchy()) << "it stays until the player acts";
}

// The level-complete screen of an 80-level game, with four cherry icons (one more than a level has).
class LevelCompleteScreenControllerTest : public ::testing::Test {
protected:
    LevelCompleteScreenControllerTest() {
        engine::Culture::SetCurrent(engine::Culture::ForLanguage("English"));
        engine::GameObject& root = scene.CreateObject("LevelComplete");
        screen = &root.AddComponent<LevelCompleteScreenController>();
        screen->playerCoinsText = &root.CreateChild("Coins").AddComponent<engine::Text>();
        screen->playerLivesText = &root.CreateChild("Lives").AddComponent<engine::Text>();
        screen->playCoinsText = &root.CreateChild("Earned").AddComponent<engine::Text>();
        for (int i = 0; i < 4; ++i) screen->playCherriesImages.push_back(&root.CreateChild("Cherry"));
        screen->continueButton = &root.CreateChild("Continue").AddComponent<ButtonAnimationController>();
        screen->Init();
    }
    ~LevelCompleteScreenControllerTest() override { engine::Culture::SetCurrent({}); }

    std::vector<bool> CherriesShown() const {
        std::vector<bool> shown;
        for (const engine::GameObject* icon : screen->playCherriesImages) shown.push_back(icon->ActiveSelf());
        return shown;
    }

    ScopedLevelCatalogue catalogue{80};
    engine::Scene scene;
    LevelCompleteScreenController* screen = nullptr;
};

TEST_F(LevelCompleteScreenControllerTest, TheCoinBalanceIsGroupedButTheEarnedCoinsAndLivesAreNot) {
    Player player;
    player.coins.SetValue(1500);
    player.lives.SetValue(1500);
    Level level;
    level.play.collectedDekos = 300;
    screen->Show(player, level);
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->playerCoinsText->text, "1,500");
    EXPECT_EQ(screen->playerLivesText->text, "1500");
    EXPECT_EQ(screen->playCoinsText->text, "1500");  // 300 coin pieces, 5 coins each.
}

TEST_F(LevelCompleteScreenControllerTest, TheCoinsEarnedStandWithWhatAHintCosts) {
    ScopedAssets texts;
    texts.Write("Localization/Screens.csv", "Key,English\nScreen.LevelComplete.HintCost,A hint costs {0}\n");
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("English"));
    screen->hintCostText = &screen->GetGameObject().CreateChild("HintCost").AddComponent<engine::Text>();
    Config::hintCost = 15;
    screen->Show(Player{}, Level{});
    EXPECT_EQ(screen->hintCostText->text, "A hint costs 15");
    Config::hintCost = 10;
}

TEST_F(LevelCompleteScreenControllerTest,
       OneCherryIconPerCherryOfThePlayAndTheIconsBeyondALevelAreLeftAlone) {
    const Player player;
    Level level;
    level.play.SetCollectableID(CollectableID::Collectable001);
    level.play.SetCollectableID(CollectableID::Collectable003);
    screen->Show(player, level);
    EXPECT_EQ(CherriesShown(), (std::vector<bool>{true, true, false, true}));

    level.play.Init();
    screen->Show(player, level);
    EXPECT_EQ(CherriesShown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(LevelCompleteScreenControllerTest, TheContinueButtonIsHiddenAfterTheLastLevelOnly) {
    const Player player;
    Level level;
    for (const auto& [id, shown] :
         {std::pair{LevelID::Level001, true}, {LevelID::Level079, true}, {LevelID::Level080, false}}) {
        level.id = id;
        screen->Show(player, level);
        EXPECT_EQ(screen->continueButton->IsActive(), shown) << static_cast<int>(id);
    }
}

}  // namespace
