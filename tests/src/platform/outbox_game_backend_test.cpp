#include "platform/outbox_game_backend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "platform/main_thread_queue.h"
#include "platform/main_thread_queue_pump.h"
#include "platform/outbox_file.h"
#include "platform/storage_notices.h"
#include "platform/transaction_id.h"
#include "support/awaited.h"
#include "support/kept_payouts.h"
#include "temporary_data_directory.h"

namespace {

constexpr const char* kDown = "The game server at http://127.0.0.1:8080 could not be reached: no reply.";

// A backend that keeps its store in memory, fails on demand and, like the game server, remembers the
// transaction ids it has applied. Every write it is asked for is recorded, taken or not.
class ScriptedBackend final : public GameBackend {
public:
    struct Call {
        std::string what;  // "UserData=…,SettingsData=…" or "CO+15" / "LV-1"
        std::string transactionId;
        double time = 0.0;  // game seconds of the scene when it came
        bool taken = false;
    };

    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest&) override {
        BackendLoginReply reply;
        reply.playerId = playerId;
        for (const auto& [key, text] : stored) reply.playerData.Set(key, {text, {}});
        for (const auto& [code, balance] : balances) reply.inventory.balances.Set(code, balance);
        return Answer(std::optional<BackendLoginReply>(reply), std::nullopt);
    }
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(const std::vector<std::string>&) override {
        engine::OrderedMap<BackendDataRecord> data;
        for (const auto& [key, text] : stored) data.Set(key, {text, {}});
        return Answer(std::optional(data), std::nullopt);
    }
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>& data) override {
        std::string what;
        for (const auto& [key, text] : data) {
            if (!what.empty()) what += ',';
            what += key;
            what += '=';
            what += text;
        }
        const std::optional<PromiseError> failure = Outcome();
        calls.push_back({what, "", Now(), !failure});
        if (!failure)
            for (const auto& [key, text] : data) stored[key] = text;
        Promise<void> promise;
        const auto settle = [promise, failure] { failure ? promise.Reject(*failure) : promise.Resolve(); };
        if (!silent) MainThreadQueue::Main().PostAfterDrain(MainThreadQueue::Main().DrainNumber(), settle);
        return promise;
    }
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>&) override {
        return Answer(std::optional(engine::OrderedMap<std::string>{}), std::nullopt);
    }
    Promise<BackendInventory> GetInventory() override {
        BackendInventory inventory;
        for (const auto& [code, balance] : balances) inventory.balances.Set(code, balance);
        return Answer(std::optional(inventory), std::nullopt);
    }
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string& code, int amount,
                                                      const std::string& transactionId) override {
        return Change(code, amount, transactionId);
    }
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string& code, int amount,
                                                           const std::string& transactionId) override {
        return Change(code, -amount, transactionId);
    }

    // The taken writes, in the order taken.
    std::vector<std::string> Taken() const {
        std::vector<std::string> taken;
        for (const Call& call : calls)
            if (call.taken) taken.push_back(call.what);
        return taken;
    }

    std::string playerId = "player-1";
    bool down = false;
    // Writes are taken in but never answered, as when the game ends while they are on their way.
    bool silent = false;
    // The answers to the next writes, ahead of the default (taken, or refused while down).
    std::deque<std::optional<PromiseError>> script;
    // A change is applied and then its reply lost, as when a time-out hits after the server acted.
    bool loseNextReply = false;
    std::map<std::string, std::string> stored;
    std::map<std::string, int> balances{{"CO", 0}, {"LV", 5}};
    std::vector<Call> calls;
    engine::Scene* scene = nullptr;

private:
    double Now() const { return scene ? scene->Clock().time : 0.0; }

    std::optional<PromiseError> Outcome() {
        if (!script.empty()) {
            std::optional<PromiseError> next = script.front();
            script.pop_front();
            return next;
        }
        if (down) return PromiseError{kDown, true};
        return std::nullopt;
    }

    template <typename T>
    Promise<T> Answer(const std::optional<T>& value, const std::optional<PromiseError>& failure) {
        Promise<T> promise;
        MainThreadQueue::Main().PostAfterDrain(
            MainThreadQueue::Main().DrainNumber(),
            [promise, value, failure] { failure ? promise.Reject(*failure) : promise.Resolve(*value); });
        return promise;
    }

    Promise<BackendCurrencyChange> Change(const std::string& code, int change,
                                          const std::string& transactionId) {
        const std::string what = code + (change > 0 ? "+" : "") + std::to_string(change);
        std::optional<PromiseError> failure = Outcome();
        std::optional<BackendCurrencyChange> reply;
        if (!failure) {
            if (const auto first = applied_.find(transactionId); first != applied_.end()) {
                reply = first->second;
            } else {
                balances[code] += change;
                reply = BackendCurrencyChange{code, balances[code]};
                applied_[transactionId] = *reply;
            }
            if (loseNextReply) {
                loseNextReply = false;
                failure = PromiseError{kDown, true};
            }
        }
        calls.push_back({what, transactionId, Now(), reply.has_value()});
        return Answer(reply, failure);
    }

    std::map<std::string, BackendCurrencyChange> applied_;
};

class OutboxGameBackendTest : public ::testing::Test {
protected:
    OutboxGameBackendTest() {
        MainThreadQueue::Main().Drain();
        scene.Service<MainThreadQueuePump>();
        backend->scene = &scene;
    }
    ~OutboxGameBackendTest() override { GameBackend::SetInstance(nullptr); }

    // An outbox in front of the scripted backend, installed so the pump counts its time.
    std::shared_ptr<OutboxGameBackend> StartOutbox(const OutboxSettings& settings = {}) {
        outbox.reset();
        GameBackend::SetInstance(nullptr);
        outbox = std::make_shared<OutboxGameBackend>(backend, settings);
        GameBackend::SetInstance(outbox);
        return outbox;
    }

    template <typename T>
    Awaited<T> Wait(const Promise<T>& promise) {
        Awaited<T> awaited(promise);
        EXPECT_TRUE(AdvanceUntilSettled(scene, awaited)) << "no reply within thirty seconds";
        return awaited;
    }

    BackendLoginReply LogIn() {
        const auto login = Wait(outbox->LoginWithCustomId({.customId = "device-1"}));
        EXPECT_TRUE(login.Resolved()) << login.Error().value_or("");
        return login.Value().value_or(BackendLoginReply{});
    }

    // Game seconds of frames.
    void Run(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame)
            scene.AdvanceFrame(1.0f / 60.0f);
    }

    bool RunUntilEmpty() {
        return AdvanceUntil(scene, [&] { return outbox->PendingCount() == 0 && outbox->FileIsCurrent(); });
    }

    // The file is written off the main thread: frames run until it holds what the outbox holds.
    void WaitForTheFile() {
        EXPECT_TRUE(AdvanceUntil(scene, [&] { return outbox->FileIsCurrent(); }))
            << "the file is never written";
    }

    bool KeptFileExists() {
        WaitForTheFile();
        return std::filesystem::exists(directory.Path() / "outbox.json");
    }

    std::vector<OutboxEntry> KeptEntries() {
        WaitForTheFile();
        const OutboxFileRead read = ReadOutboxFile(directory.Path() / "outbox.json");
        EXPECT_EQ(read.error, "");
        return read.entries;
    }

    TemporaryDataDirectory directory;
    engine::Scene scene;
    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    std::shared_ptr<OutboxGameBackend> outbox;
};

TEST_F(OutboxGameBackendTest, AFailedSaveAndPayoutAreKeptOnDiskAndGoOutInOrderOnceTheBackendIsBack) {
    StartOutbox();
    LogIn();
    backend->down = true;
    const auto saved = Wait(outbox->UpdatePlayerData({{"ProgressionData", "won"}}));
    const auto paid = Wait(outbox->AddVirtualCurrency("CO", 15, ""));
    EXPECT_EQ(saved.Error(), std::string(kDown) + OutboxGameBackend::KeptNote);
    EXPECT_EQ(paid.Error(), std::string(kDown) + OutboxGameBackend::KeptNote);

    const std::vector<OutboxEntry> kept = KeptEntries();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].kind, OutboxEntry::Kind::PlayerData);
    EXPECT_EQ(kept[0].data, (engine::OrderedMap<std::string>{{"ProgressionData", "won"}}));
    EXPECT_EQ(kept[0].playerId, "player-1");
    EXPECT_EQ(kept[1].kind, OutboxEntry::Kind::AddCurrency);
    EXPECT_EQ(kept[1].amount, 15);
    EXPECT_TRUE(IsValidTransactionId(kept[1].transactionId));

    Run(4.0f);
    EXPECT_GE(backend->calls.size(), 3u) << "tried again while down";
    backend->down = false;
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"ProgressionData=won", "CO+15"}));
    EXPECT_EQ(backend->balances["CO"], 15);
    EXPECT_FALSE(KeptFileExists()) << "nothing left to keep";
}

TEST_F(OutboxGameBackendTest, AWriteWhileTheBackendAnswersIsNeitherKeptNorDelayed) {
    StartOutbox();
    LogIn();
    const auto first = Awaited<void>(outbox->UpdatePlayerData({{"UserData", "1"}}));
    const auto second = Awaited<void>(outbox->UpdatePlayerData({{"SettingsData", "2"}}));
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return first.Settled() && second.Settled(); }));
    EXPECT_TRUE(first.Resolved());
    EXPECT_TRUE(second.Resolved());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"UserData=1", "SettingsData=2"}));
    EXPECT_FALSE(KeptFileExists());
}

TEST_F(OutboxGameBackendTest, ALaterWriteOfAKeyReplacesTheOlderUnsentOneAndTheOtherKeysStay) {
    StartOutbox();
    LogIn();
    backend->down = true;
    (void)Wait(outbox->UpdatePlayerData({{"UserData", "old"}, {"SettingsData", "s"}}));
    (void)Wait(outbox->UpdatePlayerData({{"UserData", "new"}}));
    const std::vector<OutboxEntry> kept = KeptEntries();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].data, (engine::OrderedMap<std::string>{{"SettingsData", "s"}}));
    EXPECT_EQ(kept[1].data, (engine::OrderedMap<std::string>{{"UserData", "new"}}));

    backend->down = false;
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"SettingsData=s", "UserData=new"}));
    EXPECT_EQ(backend->stored["UserData"], "new");
}

TEST_F(OutboxGameBackendTest, AWriteThatReplacesAKeptOneIsInTheFileBeforeItGoesOut) {
    OutboxEntry settings;
    settings.playerId = "player-1";
    settings.data.Set("SettingsData", "s");
    OutboxEntry user = settings;
    user.data = {{"UserData", "old"}};
    ASSERT_EQ(WriteOutboxFile(directory.Path() / "outbox.json", {settings, user}), "");
    StartOutbox();
    backend->silent = true;
    LogIn();  // The settings are on their way now, and stay so; the old user data waits behind them.
    (void)outbox->UpdatePlayerData({{"UserData", "new"}});
    const std::vector<OutboxEntry> kept = KeptEntries();
    ASSERT_EQ(kept.size(), 2u) << "a crash now loses neither";
    EXPECT_EQ(kept[1].data, (engine::OrderedMap<std::string>{{"UserData", "new"}}));
    backend->silent = false;
    StartOutbox();  // as the next start after that crash
    LogIn();
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(),
              (std::vector<std::string>{"SettingsData=s", "SettingsData=s", "UserData=new"}));
}

TEST_F(OutboxGameBackendTest, ACurrencyChangeWhoseReplyIsLostIsSentAgainWithItsIdAndAppliedOnce) {
    StartOutbox();
    LogIn();
    backend->loseNextReply = true;
    const auto paid = Wait(outbox->AddVirtualCurrency("CO", 15, ""));
    EXPECT_FALSE(paid.Resolved());
    ASSERT_TRUE(RunUntilEmpty());
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(backend->calls[0].transactionId, backend->calls[1].transactionId);
    EXPECT_EQ(backend->balances["CO"], 15) << "the repeat was answered, not applied";

    // Each change has an id of its own.
    const auto again = Wait(outbox->AddVirtualCurrency("CO", 15, ""));
    EXPECT_TRUE(again.Resolved());
    EXPECT_NE(backend->calls[2].transactionId, backend->calls[0].transactionId);
    EXPECT_EQ(backend->balances["CO"], 30);
}

TEST_F(OutboxGameBackendTest, KeptChangesOutliveARestartWaitForThePlayersLoginAndShowInItsReply) {
    StartOutbox();
    LogIn();
    backend->stored["ProgressionData"] = "level 1";
    backend->down = true;
    (void)Wait(outbox->UpdatePlayerData({{"ProgressionData", "level 2"}}));
    (void)Wait(outbox->AddVirtualCurrency("CO", 15, ""));
    (void)Wait(outbox->SubtractVirtualCurrency("LV", 1, ""));

    // The game ends; the next start finds the backend up again.
    outbox.reset();
    GameBackend::SetInstance(nullptr);
    backend->down = false;
    const std::size_t callsBefore = backend->calls.size();
    StartOutbox();
    EXPECT_EQ(outbox->PendingCount(), 3u);
    Run(2.0f);
    EXPECT_EQ(backend->calls.size(), callsBefore) << "nothing goes out before the login";

    const BackendLoginReply reply = LogIn();
    ASSERT_TRUE(reply.playerData.Contains("ProgressionData"));
    EXPECT_EQ(reply.playerData.Find("ProgressionData")->value, "level 2")
        << "the player goes on from the win";
    EXPECT_EQ(*reply.inventory.balances.Find("CO"), 15);
    EXPECT_EQ(*reply.inventory.balances.Find("LV"), 4);
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"ProgressionData=level 2", "CO+15", "LV-1"}));
    EXPECT_EQ(backend->balances["CO"], 15);
}

TEST_F(OutboxGameBackendTest, AChangeOnItsWayWhenTheGameEndsIsSentAgainAtTheNextStart) {
    StartOutbox();
    LogIn();
    backend->silent = true;
    (void)outbox->UpdatePlayerData({{"ProgressionData", "won"}});
    ASSERT_TRUE(AdvanceUntil(scene, [&] { return backend->calls.size() == 1; }));

    backend->silent = false;
    StartOutbox();
    LogIn();
    ASSERT_TRUE(RunUntilEmpty());
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(backend->calls[1].what, "ProgressionData=won");
}

TEST_F(OutboxGameBackendTest, ARefusalNoTryCanCureReachesTheCallerAndIsNotKept) {
    StartOutbox();
    LogIn();
    const PromiseError refusal{"Insufficient funds: the CO balance is 0, which cannot pay 5."};
    backend->script = {refusal};
    const auto spent = Wait(outbox->SubtractVirtualCurrency("CO", 5, ""));
    EXPECT_EQ(spent.Error(), refusal.message);
    EXPECT_EQ(outbox->PendingCount(), 0u);
    Run(3.0f);
    EXPECT_EQ(backend->calls.size(), 1u) << "never tried again";
    EXPECT_TRUE(Wait(outbox->UpdatePlayerData({{"UserData", "next"}})).Resolved());
}

TEST_F(OutboxGameBackendTest, AKeptChangeThatTheBackendThenRefusesIsDroppedAndTheRestGoOn) {
    StartOutbox();
    LogIn();
    backend->down = true;
    (void)Wait(outbox->AddVirtualCurrency("XP", 5, ""));
    (void)Wait(outbox->UpdatePlayerData({{"UserData", "after"}}));
    backend->down = false;
    backend->script = {PromiseError{"The title has no currency \"XP\"."}};
    engine::LogCapture log;
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"UserData=after"}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(KeptFileExists());
}

TEST_F(OutboxGameBackendTest, TheWaitBetweenTriesDoublesUpToTheLongestAndALoginEndsIt) {
    StartOutbox({.file = {}, .firstRetrySeconds = 1.0f, .longestRetrySeconds = 4.0f});
    LogIn();
    backend->down = true;
    (void)Wait(outbox->UpdatePlayerData({{"UserData", "1"}}));
    Run(17.0f);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < backend->calls.size(); ++i)
        gaps.push_back(std::round(backend->calls[i].time - backend->calls[i - 1].time));
    EXPECT_EQ(gaps, (std::vector<double>{1, 2, 4, 4, 4})) << "tries at 0, 1, 3, 7, 11 and 15 s";

    backend->down = false;
    const double loginTime = scene.Clock().time;
    LogIn();
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_LT(backend->calls.back().time - loginTime, 0.5) << "the login sent it at once";
}

TEST_F(OutboxGameBackendTest, ChangesKeptForAnotherPlayerNeverReachThisOne) {
    OutboxEntry theirs;
    theirs.playerId = "someone-else";
    theirs.data.Set("UserData", "theirs");
    ASSERT_EQ(WriteOutboxFile(directory.Path() / "outbox.json", {theirs}), "");
    StartOutbox();
    engine::LogCapture log;
    LogIn();
    EXPECT_TRUE(RunUntilEmpty());
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

// Whatever stands in the outbox's place and cannot be read is moved aside, never deleted or written over,
// the player is told, and the game goes on saving.
TEST_F(OutboxGameBackendTest, AnOutboxThatCannotBeReadIsMovedAsideTheGameSaysSoAndGoesOn) {
    const std::filesystem::path file = directory.Path() / "outbox.json";
    struct Case {
        std::string name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"cut short", [&] { std::ofstream(file) << "{\"entries\": [{\"playerId\": 7"; }},
        {"a folder", [&] { std::filesystem::create_directories(file / "inside"); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const Case& test : cases) {
        std::filesystem::remove_all(directory.Path());
        std::filesystem::create_directories(directory.Path());
        test.make();
        StorageNotices::Take();
        engine::LogCapture log;
        StartOutbox();
        EXPECT_EQ(outbox->PendingCount(), 0u) << test.name;
        const std::filesystem::path aside = directory.Path() / "outbox.json.damaged";
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << test.name;
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u) << test.name;
        EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find(aside.string()), std::string::npos)
            << test.name;
        const std::vector<StorageNotice> notices = StorageNotices::Take();
        ASSERT_EQ(notices.size(), 1u) << test.name;
        EXPECT_EQ(notices[0].title, "Unsent Changes");
        EXPECT_NE(notices[0].content.find(aside.string()), std::string::npos) << test.name;
        LogIn();
        backend->down = true;
        (void)Wait(outbox->UpdatePlayerData({{"UserData", "1"}}));
        EXPECT_EQ(KeptEntries().size(), 1u) << "a new outbox is kept in its place: " << test.name;
        backend->down = false;
        ASSERT_TRUE(RunUntilEmpty()) << test.name;
    }
}

TEST_F(OutboxGameBackendTest, ABadEntryIsSetAsideInAFileOfItsOwnAndTheWinsBesideItAreSent) {
    std::filesystem::create_directories(directory.Path());
    std::ofstream(directory.Path() / "outbox.json") << R"({"entries":[
        {"playerId":"player-1","data":{"ProgressionData":"won 1"}},
        {"playerId":"player-1","currency":{"operation":"add","code":"CO","amount":-3,"transactionId":"t0"}},
        {"playerId":"player-1","currency":{"operation":"add","code":"CO","amount":15,"transactionId":"t1"}}]})";
    StorageNotices::Take();
    StartOutbox();
    EXPECT_EQ(outbox->PendingCount(), 2u);
    const OutboxFileRead aside = ReadOutboxFile(directory.Path() / "outbox.json.damaged");
    EXPECT_EQ(aside.error, "");
    ASSERT_EQ(aside.setAside.size(), 1u) << "kept as it stood, bad as it is";
    EXPECT_NE(aside.setAside[0].json.find("-3"), std::string::npos);
    EXPECT_EQ(StorageNotices::Take().size(), 1u);
    LogIn();
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"ProgressionData=won 1", "CO+15"}));
}

// What the game shows of a balance never keeps a change the backend has refused.
TEST_F(OutboxGameBackendTest, ARefusedCurrencyChangeIsTakenOutOfTheBalanceShownAtOnce) {
    std::vector<std::pair<std::string, int>> corrected;
    const engine::ScopedConnection listening = OutboxGameBackend::BalanceCorrectedEvent.Connect(
        [&](const std::string& code, int balance) { corrected.emplace_back(code, balance); });
    backend->balances = {{"CO", 40}, {"LV", 5}};
    const std::string refused = "The CO balance would pass its largest.";
    std::filesystem::create_directories(directory.Path());
    std::ofstream(directory.Path() / "outbox.json") << R"({"entries":[
        {"playerId":"player-1","currency":{"operation":"add","code":"CO","amount":2147483000,"transactionId":"t1"}},
        {"playerId":"player-1","currency":{"operation":"subtract","code":"CO","amount":100,"transactionId":"t2"}},
        {"playerId":"player-1","currency":{"operation":"add","code":"CO","amount":5,"transactionId":"t3"}}]})";
    StartOutbox();
    backend->script = {PromiseError{kDown, true}};
    const BackendLoginReply login = LogIn();
    EXPECT_EQ(*login.inventory.balances.Find("CO"), 40 + 2147483000 - 100 + 5)
        << "every kept change shows, the subtract too, as the add before it pays for it";
    Run(0.5f);
    backend->script = {PromiseError{refused, false}, PromiseError{"Insufficient funds.", false}};
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(corrected, (std::vector<std::pair<std::string, int>>{{"CO", 45}, {"CO", 45}}))
        << "40 with the one change still kept, then 45 as the backend has it";
    EXPECT_EQ(backend->balances["CO"], 45);

    // A change refused while its caller still waits is put right the same way.
    corrected.clear();
    backend->script = {PromiseError{"Insufficient funds.", false}};
    const auto spent = Wait(outbox->SubtractVirtualCurrency("CO", 500, ""));
    EXPECT_EQ(spent.Error(), "Insufficient funds.");
    EXPECT_EQ(corrected, (std::vector<std::pair<std::string, int>>{{"CO", 45}}));
}

// An outbox from an earlier run never undoes plays the backend already has.
TEST_F(OutboxGameBackendTest, AKeptSaveOfProgressOlderThanTheStoredOneIsDroppedAndTheOtherKeysGo) {
    const auto progress = [](int firstPlays, int secondPlays) {
        return R"({"currentLevelID":2,"levelsData":[{"id":1,"state":3,"collectableCount":1,"playCount":)" +
               std::to_string(firstPlays) + R"(},{"id":2,"state":1,"collectableCount":0,"playCount":)" +
               std::to_string(secondPlays) + "}]}";
    };
    struct Case {
        std::string kept;
        std::string stored;
        bool sent;
    };
    const Case cases[] = {
        {progress(1, 1), progress(3, 1), false},
        {progress(3, 0), progress(2, 2), false},
        {R"({"levelsData":[{"id":1}]})", progress(1, 1), false},
        {progress(3, 1), progress(3, 1), true},
        {progress(4, 1), progress(3, 1), true},
        {progress(1, 1), "not progress", true},
        {"not progress", progress(3, 1), true},
        {progress(1, 1), "", true},
    };
    for (const Case& test : cases) {
        std::filesystem::remove_all(directory.Path());
        std::filesystem::create_directories(directory.Path());
        OutboxEntry save;
        save.playerId = "player-1";
        save.data = {{"ProgressionData", test.kept}, {"UserData", "u"}};
        ASSERT_EQ(WriteOutboxFile(directory.Path() / "outbox.json", {save}), "");
        backend->stored.clear();
        backend->calls.clear();
        if (!test.stored.empty()) backend->stored["ProgressionData"] = test.stored;
        StartOutbox();
        LogIn();
        ASSERT_TRUE(RunUntilEmpty());
        EXPECT_EQ(backend->Taken(),
                  (std::vector<std::string>{test.sent ? "ProgressionData=" + test.kept + ",UserData=u"
                                                      : "UserData=u"}))
            << test.kept << " against " << test.stored;
    }
}

TEST_F(OutboxGameBackendTest, AChangeThatReusesAKeptTransactionIdForAnotherChangeIsRefusedNotTaken) {
    StartOutbox();
    LogIn();
    backend->down = true;
    (void)Wait(outbox->AddVirtualCurrency("CO", 15, "payout-1"));
    engine::LogCapture log;
    struct Case {
        std::string code;
        int amount;
        bool add;
    };
    for (const Case& clash : {Case{"CO", 16, true}, Case{"LV", 15, true}, Case{"CO", 15, false}}) {
        const auto change =
            Wait(clash.add ? outbox->AddVirtualCurrency(clash.code, clash.amount, "payout-1")
                           : outbox->SubtractVirtualCurrency(clash.code, clash.amount, "payout-1"));
        ASSERT_TRUE(change.Error().has_value()) << clash.code << clash.amount;
        EXPECT_NE(change.Error()->find("already that of the addition of 15 CO"), std::string::npos)
            << *change.Error();
    }
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 3u);
    EXPECT_EQ(outbox->PendingCount(), 1u);
    backend->down = false;
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(backend->Taken(), (std::vector<std::string>{"CO+15"}));
}

// At its bound the outbox makes no new change, and says so; a save that only replaces kept keys still
// fits, so the latest progress is never the one turned away.
TEST_F(OutboxGameBackendTest, AtItsBoundTheOutboxRefusesNewChangesButStillTakesASaveOfKeptKeys) {
    std::filesystem::create_directories(directory.Path());
    std::vector<OutboxEntry> full;
    OutboxEntry save;
    save.playerId = "player-1";
    save.data.Set("ProgressionData", "won 1");
    full.push_back(save);
    for (OutboxEntry& payout : KeptPayouts(MaxOutboxEntries - 1, 1, "t", 1))
        full.push_back(std::move(payout));
    ASSERT_EQ(WriteOutboxFile(directory.Path() / "outbox.json", full), "");
    StartOutbox();
    ASSERT_EQ(outbox->PendingCount(), MaxOutboxEntries);
    backend->down = true;
    LogIn();
    const auto paid = Wait(outbox->AddVirtualCurrency("CO", 15, ""));
    ASSERT_TRUE(paid.Error().has_value());
    EXPECT_NE(paid.Error()->find("as many as it holds"), std::string::npos) << *paid.Error();
    const auto newKey = Wait(outbox->UpdatePlayerData({{"SettingsData", "s"}}));
    EXPECT_NE(newKey.Error().value_or("").find("as many as it holds"), std::string::npos);
    const auto latest = Wait(outbox->UpdatePlayerData({{"ProgressionData", "won 2"}}));
    EXPECT_EQ(latest.Error(), std::string(kDown) + OutboxGameBackend::KeptNote);
    EXPECT_EQ(outbox->PendingCount(), MaxOutboxEntries);
}

}  // namespace
