/*
 * Tests what a hint costs and how it is paid, with the coins kept in two places: the player's
 * displayed balance and the backend's. Price and CoinsNeeded are checked as plain calculations,
 * while the Pay tests compare both balances before and after the reply. The last test puts an
 * outbox and a backend that loses a reply between the payment and the embedded backend, to show
 * that a resent charge is applied once.
 */
#include "services/hint_purchase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend_service_test.h"
#include "data/config.h"
#include "platform/outbox_game_backend.h"
#include "platform/transaction_id.h"

namespace {

// The embedded backend, except that the reply to the first subtraction is lost on the way back after the
// backend has applied it, as when the connection drops at the wrong moment.
class FirstSubtractionReplyLost final : public GameBackend {
public:
    // The wrapped backend does all the work; apart from the subtraction, calls are passed on
    // unchanged.
    explicit FirstSubtractionReplyLost(std::shared_ptr<GameBackend> inner) : inner_(std::move(inner)) {}

    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest& request) override {
        return inner_->LoginWithCustomId(request);
    }
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(
        const std::vector<std::string>& keys) override {
        return inner_->GetPlayerData(keys);
    }
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>& data) override {
        return inner_->UpdatePlayerData(data);
    }
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>& keys) override {
        return inner_->GetTitleData(keys);
    }
    Promise<BackendInventory> GetInventory() override { return inner_->GetInventory(); }
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string& code, int amount,
                                                      const std::string& transactionId) override {
        return inner_->AddVirtualCurrency(code, amount, transactionId);
    }
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string& code, int amount,
                                                           const std::string& transactionId) override {
        // The id is recorded before the call is passed on, so a size of 1 marks the first
        // subtraction. Later ones get the real reply.
        transactionIds.push_back(transactionId);
        Promise<BackendCurrencyChange> reply = inner_->SubtractVirtualCurrency(code, amount, transactionId);
        if (transactionIds.size() > 1) return reply;
        Promise<BackendCurrencyChange> lost;
        // By the time this rejection arrives, the backend has already taken the coins. A genuine
        // failure is passed on with its own error, so only a success is disguised. Both handlers
        // hold copies of the returned promise and settle it through them.
        reply.Then([lost](const BackendCurrencyChange&) {
                 lost.Reject({"The connection dropped.", true});
             })
            .Catch([lost](const PromiseError& error) { lost.Reject(error); });
        return lost;
    }

    // Public so that a test can compare the ids of the first attempt and the resent one.
    std::vector<std::string> transactionIds;

private:
    std::shared_ptr<GameBackend> inner_;
};

class HintPurchaseTest : public BackendServiceTest {
protected:
    // Gives both sides 30 coins, since the displayed balance does not follow a change made
    // directly on the backend.
    HintPurchaseTest() {
        LogIn();
        Wait(backend->AddVirtualCurrency("CO", 30, {}));
        player.coins.SetValue(30);
    }

    // Asks the embedded backend directly, whichever instance the services are using. An unreadable
    // inventory gives -1, which no test expects as a balance.
    int BackendCoins() {
        const auto inventory = Wait(backend->GetInventory());
        return inventory.Value() ? *inventory.Value()->balances.Find("CO") : -1;
    }

    Player player;
};

TEST(HintPriceTest, TheFirstHintOfAPlayIsFreeInTheFirstLevelsOnly) {
    Config::hintCost = 10;
    Config::freeHintLevels = 3;
    struct Case {
        LevelID level;
        int hintsShown;
        int price;
    };
    // With three free levels, Level003 is the last free one and Level004 the first to cost 10.
    // Within a free level the second hint costs 10 too, because one has already been shown.
    for (const Case& c :
         {Case{LevelID::Level001, 0, 0}, Case{LevelID::Level003, 0, 0}, Case{LevelID::Level003, 1, 10},
          Case{LevelID::Level004, 0, 10}, Case{LevelID::Level080, 2, 10}})
        EXPECT_EQ(hint_purchase::Price(c.level, c.hintsShown), c.price)
            << static_cast<int>(c.level) << " after " << c.hintsShown << " hints";
    // Config's fields are static, so the 0 set here would carry over into later tests of the same
    // process if it were not replaced at the end.
    Config::freeHintLevels = 0;
    EXPECT_EQ(hint_purchase::Price(LevelID::Level001, 0), 10) << "no free levels";
    Config::freeHintLevels = 10;
}

TEST(HintPriceTest, TheCoinsNeededAreWhatTheBalanceLacks) {
    Player player;
    // The result is the price less the coins, never below 0: 3 coins against 10 lack 7, while 25
    // against 10 lack 0 and not -15.
    for (const auto& [coins, price, needed] : {std::tuple{3, 10, 7}, {10, 10, 0}, {25, 10, 0}, {0, 0, 0}}) {
        player.coins.SetValue(coins);
        EXPECT_EQ(hint_purchase::CoinsNeeded(player, price), needed) << coins << " coins, price " << price;
    }
}

TEST_F(HintPurchaseTest, APaidHintLowersTheBalanceOnceTheBackendHasTakenIt) {
    // Holding the promise without stepping a frame lets the next line see the balance before the
    // reply.
    Awaited<void> paid(hint_purchase::Pay(player, 10, NewTransactionId()));
    EXPECT_EQ(player.coins.value, 30) << "nothing is taken before the backend answers";
    ASSERT_TRUE(AdvanceUntilSettled(scene, paid));
    EXPECT_TRUE(paid.Resolved()) << paid.Error().value_or("");
    EXPECT_EQ(player.coins.value, 20);
    EXPECT_EQ(BackendCoins(), 20);
}

TEST_F(HintPurchaseTest, AFreeHintSendsNothing) {
    // A price of 0 still resolves, so a caller can treat free and paid hints alike.
    EXPECT_TRUE(Wait(hint_purchase::Pay(player, 0, NewTransactionId())).Resolved());
    EXPECT_EQ(player.coins.value, 30);
    EXPECT_EQ(BackendCoins(), 30);
}

TEST_F(HintPurchaseTest, AHintTheBackendRefusesIsNotCharged) {
    // The balance shown is ahead of the backend's (a payout it has not taken): the backend has the say.
    player.coins.SetValue(45);
    // The backend is left with 30 - 25 = 5 coins, too few for a price of 10, although the 45
    // displayed would be enough. The refusal leaves the displayed 45 as it is.
    Wait(backend->SubtractVirtualCurrency("CO", 25, {}));
    const auto refused = Wait(hint_purchase::Pay(player, 10, NewTransactionId()));
    EXPECT_FALSE(refused.Resolved());
    EXPECT_FALSE(refused.Error().value_or("").empty());
    EXPECT_EQ(player.coins.value, 45);
    EXPECT_EQ(BackendCoins(), 5);
}

TEST_F(HintPurchaseTest, AHintIsChargedOnceThroughTheOutboxWhenItsReplyIsLost) {
    // A payment now passes through the outbox, then the lossy wrapper, then the embedded backend.
    // The login is repeated through the outbox so that it takes the same path.
    auto lossy = std::make_shared<FirstSubtractionReplyLost>(backend);
    auto outbox = std::make_shared<OutboxGameBackend>(
        lossy, OutboxSettings{.file = directory.Path() / "outbox.json", .writeOnTheMainThread = true});
    GameBackend::SetInstance(outbox);
    ASSERT_TRUE(Wait(outbox->LoginWithCustomId({.customId = "device-1"})).Resolved());

    // A fixed id is used so that both attempts can be recognised in the recorded list.
    const auto paid = Wait(hint_purchase::Pay(player, 10, "hint-1"));
    EXPECT_TRUE(paid.Resolved()) << "kept to be sent again is as good as paid: " << paid.Error().value_or("");
    EXPECT_EQ(player.coins.value, 20);
    // The pending count reaches 0 once the kept subtraction has been sent again and answered.
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return outbox->PendingCount() == 0; }));
    EXPECT_EQ(lossy->transactionIds, (std::vector<std::string>{"hint-1", "hint-1"})) << "sent again, same id";
    GameBackend::SetInstance(backend);
    // The backend knows the repeated id, so 30 coins become 20 and not 10.
    EXPECT_EQ(BackendCoins(), 20) << "applied once";
    EXPECT_EQ(player.coins.value, 20);
}

}  // namespace
