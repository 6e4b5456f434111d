#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "play/play.h"
#include "services/player.h"
#include "ui/data_binding_behaviour.h"

namespace {

// The members the screens watch are known to every data-binding screen without any set-up of its own.
TEST(ModelBindingsTest, ScreensWatchTheLivesBalanceAndTheCherriesOfThePlay) {
    engine::Scene scene;
    auto& screen = scene.CreateObject("MainMenu").AddComponent<DataBindingBehaviour>();
    Player player;
    Play play;
    int livesShown = -1;
    int cherriesShown = -1;
    engine::LogCapture log;
    screen.BindField(
        player.lives, "value", [&] { livesShown = player.lives.value; }, true);
    screen.BindProperty(
        play, "CollectableCount", [&] { cherriesShown = play.CollectableCount(); }, true);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(livesShown, 0);
    EXPECT_EQ(cherriesShown, 0);

    player.lives.IncreaseValue(5);
    play.SetCollectableID(CollectableID::Collectable001);
    scene.AdvanceFrame(0.1f);
    EXPECT_EQ(livesShown, 5);
    EXPECT_EQ(cherriesShown, 1);
}

}  // namespace
