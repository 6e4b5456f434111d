// What taking one confirmed change out of the outbox costs the main thread, with so many more kept behind
// it: the work of a frame in which the backend's reply comes, the file's rewrite included where the main
// thread does it (the simulator's lockstep) and left to the outbox's own thread where it does not (the game).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/main_thread_queue.h"
#include "platform/outbox_file.h"
#include "platform/outbox_game_backend.h"
#include "tests/support/kept_payouts.h"

namespace {

// Takes every change, answering one call at a time when told to, as replies come one a frame.
class TakingBackend final : public GameBackend {
public:
    // Drops the calls not yet answered, and with them the outbox they would answer.
    void Forget() { answers_.clear(); }

    // Settles the oldest call not yet answered; false when there is none.
    bool AnswerNext() {
        if (answers_.empty()) return false;
        const std::function<void()> answer = std::move(answers_.front());
        answers_.pop_front();
        answer();
        return true;
    }

    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest&) override {
        BackendLoginReply reply;
        reply.playerId = "player-1";
        reply.inventory.balances.Set("CO", 0);
        return Answer(reply);
    }
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(const std::vector<std::string>&) override {
        return Answer(engine::OrderedMap<BackendDataRecord>{});
    }
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>&) override {
        Promise<void> promise;
        answers_.emplace_back([promise] { promise.Resolve(); });
        return promise;
    }
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>&) override {
        return Answer(engine::OrderedMap<std::string>{});
    }
    Promise<BackendInventory> GetInventory() override { return Answer(BackendInventory{}); }
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string& code, int amount,
                                                      const std::string&) override {
        balance_ += amount;
        return Answer(BackendCurrencyChange{code, balance_});
    }
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string& code, int amount,
                                                           const std::string&) override {
        balance_ -= amount;
        return Answer(BackendCurrencyChange{code, balance_});
    }

private:
    template <typename T>
    Promise<T> Answer(T value) {
        Promise<T> promise;
        answers_.emplace_back([promise, value] { promise.Resolve(value); });
        return promise;
    }
    std::deque<std::function<void()>> answers_;
    int balance_ = 0;
};

void BM_OutboxTakesOutOneConfirmedChange(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto kept = static_cast<std::size_t>(state.range(0));
    const bool onTheMainThread = state.range(1) != 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("thaw-outbox-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::unique_ptr<OutboxGameBackend> outbox;
    std::shared_ptr<TakingBackend> backend;
    int refills = 0;
    const auto refill = [&] {
        // The outbox left behind has finished its writes; the next one has a file of its own all the same.
        outbox.reset();
        if (backend) backend->Forget();
        MainThreadQueue::Main().Drain();
        const std::filesystem::path file = folder / ("outbox-" + std::to_string(++refills) + ".json");
        (void)WriteOutboxFile(file, KeptPayouts(kept, 15, "payout-"));
        backend = std::make_shared<TakingBackend>();
        outbox = std::make_unique<OutboxGameBackend>(
            backend, OutboxSettings{.file = file, .writeOnTheMainThread = onTheMainThread});
        outbox->LoginWithCustomId({.customId = "device-1"}).Then([](const BackendLoginReply&) {});
        backend->AnswerNext();
        MainThreadQueue::Main().Drain();
    };
    refill();
    for (auto _ : state) {
        if (outbox->PendingCount() < kept / 2) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        // The frame in which the reply to the change on its way comes.
        backend->AnswerNext();
        MainThreadQueue::Main().Drain();
    }
    outbox.reset();
    backend->Forget();
    MainThreadQueue::Main().Drain();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_OutboxTakesOutOneConfirmedChange)
    ->ArgNames({"kept", "mainThread"})
    ->ArgsProduct({{100, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
