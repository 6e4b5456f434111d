#include "services/currency_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "backend/clock.h"
#include "backend_service_test.h"
#include "services/player.h"
#include "services/rewards.h"

namespace {

class CurrencyServiceTest : public BackendServiceTest {};

TEST_F(CurrencyServiceTest, ABalanceIsReadWithItsRechargeTimeAndMaximum) {
    // The title's lives recharge one every 1800 s up to 5; a life spent starts the wait.
    auto clock =
        std::make_shared<backend::ManualClock>(backend::TimePoint{std::chrono::seconds{1'800'000'000}});
    EmbeddedGameBackendSettings settings;
    settings.clock = clock;
    StartBackend(settings);
    LogIn();
    ASSERT_TRUE(Wait(backend->SubtractVirtualCurrency("LV", 2, {})).Resolved());

    const auto lives = Wait(CurrencyService::GetCurrency(CurrencyCode::LV));
    ASSERT_TRUE(lives.Resolved()) << lives.Error().value_or("");
    EXPECT_EQ(lives.Value()->value, 3);
    EXPECT_EQ(lives.Value()->maxValue, 5);
    EXPECT_EQ(lives.Value()->rechargeTime, clock->Now() + std::chrono::seconds{1800});

    const auto coins = Wait(CurrencyService::GetCurrency(CurrencyCode::CO));
    ASSERT_TRUE(coins.Resolved());
    EXPECT_EQ(coins.Value()->value, 0);
    EXPECT_EQ(coins.Value()->maxValue, 0);
    EXPECT_FALSE(coins.Value()->rechargeTime);
}

TEST_F(CurrencyServiceTest, ChangesResolveWithTheBackendsNewBalanceOrRejectWithItsMessage) {
    LogIn();
    const auto added = Wait(CurrencyService::IncreaseCurrency(CurrencyCode::CO, 15));
    ASSERT_TRUE(added.Resolved());
    EXPECT_EQ(added.Value()->code, CurrencyCode::CO);
    EXPECT_EQ(added.Value()->value, 15);
    const auto spent = Wait(CurrencyService::SubstractCurrency(CurrencyCode::CO, 5));
    ASSERT_TRUE(spent.Resolved());
    EXPECT_EQ(spent.Value()->value, 10);
    EXPECT_EQ(Wait(CurrencyService::SubstractCurrency(CurrencyCode::CO, 11)).Error(),
              "Insufficient funds: the CO balance is 10, which cannot pay 11.");
}

TEST_F(CurrencyServiceTest, LivesTakeTheBackendsBalanceOnceItHasAnswered) {
    LogIn();
    Player player;
    player.lives.SetValue(99);
    Awaited<void> granted(rewards::GrantLives(player, 3));
    EXPECT_EQ(player.lives.value, 99) << "nothing changes before the backend answers";
    ASSERT_TRUE(AdvanceUntilSettled(scene, granted));
    EXPECT_TRUE(granted.Resolved()) << granted.Error().value_or("");
    EXPECT_EQ(player.lives.value, 8) << "the title's 5 and the 3 granted";

    backend->SetReachable(false);
    EXPECT_EQ(Wait(rewards::GrantLives(player, 3)).Error(), EmbeddedGameBackend::UnreachableMessage);
    EXPECT_EQ(player.lives.value, 8);
}

TEST(CurrencyConversionTest,
     OnlyLivesAndCoinsAreKnownANegativeBalanceReadsAsZeroAndAMissingRechargeLeavesNoRechargeData) {
    const BackendTime next = std::chrono::system_clock::now();
    const engine::OrderedMap<BackendCurrencyRecharge> recharges{
        {"LV", {.rechargeTime = next, .rechargeMax = 5, .secondsToRecharge = 60}}};
    const std::vector<Currency> currencies =
        CurrencyService::CurrenciesFromBackendCurrencies({{"LV", 4}, {"CO", 120}}, recharges);
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[0].code, CurrencyCode::LV);
    EXPECT_EQ(currencies[0].rechargeTime, next);
    EXPECT_EQ(currencies[0].maxValue, 5);
    EXPECT_EQ(currencies[1].DisplayName(), "120 CO");
    EXPECT_FALSE(currencies[1].rechargeTime);
    EXPECT_EQ(currencies[1].maxValue, 0);

    engine::LogCapture log;
    const std::vector<Currency> negative =
        CurrencyService::CurrenciesFromBackendCurrencies({{"LV", -3}, {"CO", -2147483647 - 1}}, recharges);
    EXPECT_EQ(negative[0].value, 0);
    EXPECT_EQ(negative[1].value, 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "The backend's LV balance of -3 is below 0; it reads as 0."));

    try {
        CurrencyService::CurrenciesFromBackendCurrencies({{"LV", 4}, {"XP", 1}}, recharges);
        ADD_FAILURE() << "a third currency must fail the conversion";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(),
                     "The backend's currency \"XP\" is not one the game knows: only LV and CO are.");
    }
}

}  // namespace
