#include "platform/outbox_game_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/core/saturating_math.h"
#include "platform/outbox_file.h"
#include "platform/outbox_writer.h"
#include "platform/storage_notices.h"
#include "platform/stored_progress_order.h"
#include "platform/transaction_id.h"

namespace {

std::string Describe(const OutboxEntry& entry) {
    if (entry.kind == OutboxEntry::Kind::PlayerData) {
        std::string keys;
        for (const auto& [key, text] : entry.data) keys += (keys.empty() ? "" : ", ") + key;
        return "the save of " + keys;
    }
    return std::string(entry.kind == OutboxEntry::Kind::AddCurrency ? "the addition of "
                                                                    : "the subtraction of ") +
           std::to_string(entry.amount) + " " + entry.currencyCode + " (transaction " + entry.transactionId +
           ")";
}

}  // namespace

struct OutboxGameBackend::Core : std::enable_shared_from_this<Core> {
    // A change, and the callers still waiting to hear of it. Every change in the queue is in the file too.
    struct Pending {
        OutboxEntry entry;
        // Told, and let go, once it is kept.
        std::vector<Promise<void>> dataCallers;
        std::vector<Promise<BackendCurrencyChange>> currencyCallers;
        // The write of the file that holds it; it goes out once that write is on the disk. 0: read from it.
        std::uint64_t generation = 0;
    };

    Core(std::shared_ptr<GameBackend> inner, OutboxSettings outboxSettings)
        : backend(std::move(inner)),
          settings(std::move(outboxSettings)),
          nextWait(settings.firstRetrySeconds) {
        if (settings.file.empty()) settings.file = engine::DataDirectory() / "outbox.json";
        OutboxFileRead read = ReadOutboxFile(settings.file);
        if (!read.error.empty()) {
            // Set aside rather than overwritten, so whoever looks into it later still has it.
            const std::filesystem::path aside = MoveAside(settings.file);
            if (aside.empty()) {
                // Whatever stands there is never written over: this run keeps its changes in memory only.
                fileUsable = false;
                engine::Log::Error("The unsent changes cannot be read (" + read.error +
                                   "), and the file cannot be moved aside; it is left as it is, and this "
                                   "run keeps its unsent changes in memory only.");
            } else {
                engine::Log::Error("The unsent changes cannot be read (" + read.error +
                                   "); the file is kept as " + aside.string() +
                                   " and the game goes on without them.");
            }
            StorageNotices::Post(
                {"Unsent Changes",
                 "Changes of your game that had not reached the server yet could not be read. " +
                     (aside.empty() ? "The file " + settings.file.string() + " is left as it is."
                                    : "They are kept in " + aside.string() + ".")});
        }
        if (!read.setAside.empty()) {
            for (const OutboxFileRead::SetAside& entry : read.setAside)
                engine::Log::Error("An unsent change cannot be sent (" + entry.problem + ").");
            const std::filesystem::path kept = KeepSetAside(settings.file, read.setAside);
            engine::Log::Error(std::to_string(read.setAside.size()) + " unsent changes are set aside" +
                               (kept.empty() ? ", but cannot be kept in a file of their own."
                                             : " in " + kept.string() + "; the others are sent."));
            StorageNotices::Post(
                {"Unsent Changes",
                 std::to_string(read.setAside.size()) +
                     " changes of your game that had not reached the server yet could not be "
                     "read and are set aside" +
                     (kept.empty() ? "." : " in " + kept.string() + ".") + " Your other changes are sent."});
        }
        for (OutboxEntry& entry : read.entries) {
            queuedBytes += Size(entry);
            queue.push_back({std::move(entry), {}, {}});
        }
        if (!queue.empty())
            engine::Log::Info(std::to_string(queue.size()) + " unsent changes from " +
                              settings.file.string() + " wait for the login.");
    }

    bool BackingOff() const { return wait > 0.0f; }

    void Persist() {
        queuedBytes = 0;
        for (const Pending& pending : queue) queuedBytes += Size(pending.entry);
        if (!fileUsable) return;
        std::vector<OutboxEntry> entries;
        entries.reserve(queue.size());
        for (const Pending& pending : queue) entries.push_back(pending.entry);
        if (entries.empty() && !fileHasEntries) return;
        fileHasEntries = !entries.empty();
        if (settings.writeOnTheMainThread) {
            const std::string error = WriteOutboxFile(settings.file, entries);
            if (!error.empty()) LogUnwritten(error);
            written = ++requested;
            return;
        }
        if (!writer) {
            std::weak_ptr<Core> self = weak_from_this();
            writer = std::make_unique<OutboxWriter>(
                settings.file, [self](std::uint64_t generation, const std::string& error) {
                    if (const auto core = self.lock()) core->Written(generation, error);
                });
        }
        writer->Write(std::move(entries), ++requested);
    }

    void Written(std::uint64_t generation, const std::string& error) {
        // Sent all the same: a change that cannot be kept on the device still has its chance now.
        if (!error.empty()) LogUnwritten(error);
        written = std::max(written, generation);
        Pump();
    }

    static void LogUnwritten(const std::string& error) {
        engine::Log::Error("The unsent changes cannot be kept on this device (" + error +
                           "); they are tried again while the game runs.");
    }

    // Tells the callers still waiting that their change is kept for a later try.
    void Keep(const PromiseError& failure) {
        const PromiseError kept{failure.message + KeptNote, true};
        for (Pending& pending : queue) {
            for (const auto& caller : pending.dataCallers) caller.Reject(kept);
            for (const auto& caller : pending.currencyCallers) caller.Reject(kept);
            pending.dataCallers.clear();
            pending.currencyCallers.clear();
        }
    }

    // Written to the file before it goes out: a game that ends, or is ended by the phone, while a change
    // is on its way sends it again at the next start.
    void Add(Pending pending) {
        if (const std::optional<std::string> refusal = Refusal(pending.entry)) {
            const PromiseError error{*refusal};
            engine::Log::Error("Refused: " + Describe(pending.entry) + ". " + *refusal);
            for (const auto& caller : pending.dataCallers) caller.Reject(error);
            for (const auto& caller : pending.currencyCallers) caller.Reject(error);
            if (pending.entry.kind != OutboxEntry::Kind::PlayerData)
                if (const std::optional<int> shown = ShownBalance(pending.entry.currencyCode))
                    RaiseBalanceCorrected(pending.entry.currencyCode, *shown);
            return;
        }
        if (pending.entry.kind == OutboxEntry::Kind::PlayerData) Supersede(pending);
        queuedBytes += Size(pending.entry);
        queue.push_back(std::move(pending));
        Persist();
        queue.back().generation = requested;
        // While waiting to try again, a new change would wait as long: it is kept now.
        if (BackingOff()) Keep(lastFailure);
        Pump();
    }

    // Why a new change cannot be kept, if it cannot: the outbox is at its bound, or the change reuses the
    // transaction id of a kept change that is not the same (the backend would answer with that one's reply).
    std::optional<std::string> Refusal(const OutboxEntry& entry) const {
        if (entry.kind != OutboxEntry::Kind::PlayerData)
            for (const Pending& pending : queue)
                if (pending.entry.kind != OutboxEntry::Kind::PlayerData &&
                    pending.entry.transactionId == entry.transactionId &&
                    (pending.entry.kind != entry.kind || pending.entry.currencyCode != entry.currencyCode ||
                     pending.entry.amount != entry.amount))
                    return "Its transaction id is already that of " + Describe(pending.entry) + ".";
        // A write whose keys all replace older unsent ones takes no room of its own.
        bool replacesOnly = entry.kind == OutboxEntry::Kind::PlayerData;
        for (const auto& [key, text] : entry.data) {
            bool replaced = false;
            for (std::size_t index = sending ? 1 : 0; index < queue.size() && !replaced; ++index)
                replaced = queue[index].entry.kind == OutboxEntry::Kind::PlayerData &&
                           queue[index].entry.playerId == entry.playerId &&
                           queue[index].entry.data.Contains(key);
            replacesOnly = replacesOnly && replaced;
        }
        if (replacesOnly) return std::nullopt;
        if (queue.size() >= MaxOutboxEntries || queuedBytes + Size(entry) > MaxOutboxBytes / 2)
            return "The device already keeps " + std::to_string(queue.size()) +
                   " unsent changes, as many as it holds; this one is not made. They go once the game server "
                   "can be reached.";
        return std::nullopt;
    }

    // What an entry takes in the file, near enough.
    static std::size_t Size(const OutboxEntry& entry) {
        std::size_t size = 160 + entry.playerId.size() + entry.transactionId.size();
        for (const auto& [key, text] : entry.data) size += key.size() + 2 * text.size();
        return size;
    }

    // Takes the keys of `newer` out of every older write of them that has not gone out; a write left with
    // no key is gone, and its callers learn of the newer one instead.
    void Supersede(Pending& newer) {
        for (std::size_t index = sending ? 1 : 0; index < queue.size();) {
            Pending& older = queue[index];
            if (older.entry.kind != OutboxEntry::Kind::PlayerData ||
                older.entry.playerId != newer.entry.playerId) {
                ++index;
                continue;
            }
            for (const auto& [key, text] : newer.entry.data) older.entry.data.Erase(key);
            if (!older.entry.data.Empty()) {
                ++index;
                continue;
            }
            for (auto& caller : older.dataCallers) newer.dataCallers.push_back(std::move(caller));
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    void Pump() {
        while (!sending && !queue.empty() && !playerId.empty() && !BackingOff()) {
            const Pending& head = queue.front();
            // Not before the file holds it: a game ended while it is on its way sends it at the next start.
            if (head.generation > written) return;
            if (head.entry.playerId != playerId) {
                engine::Log::Error("An unsent change of player " + head.entry.playerId + " (" +
                                   Describe(head.entry) + ") cannot go to player " + playerId +
                                   " and is dropped.");
                queue.pop_front();
                Persist();
                continue;
            }
            Send(head.entry);
        }
    }

    void Send(const OutboxEntry& entry) {
        sending = true;
        auto self = shared_from_this();
        const auto failed = [self](const PromiseError& error) { self->Failed(error); };
        switch (entry.kind) {
            case OutboxEntry::Kind::PlayerData:
                backend->UpdatePlayerData(entry.data)
                    .Then([self] { self->Confirmed(std::nullopt); })
                    .Catch(failed);
                break;
            case OutboxEntry::Kind::AddCurrency:
                backend->AddVirtualCurrency(entry.currencyCode, entry.amount, entry.transactionId)
                    .Then([self](const BackendCurrencyChange& change) { self->Confirmed(change); })
                    .Catch(failed);
                break;
            case OutboxEntry::Kind::SubtractCurrency:
                backend->SubtractVirtualCurrency(entry.currencyCode, entry.amount, entry.transactionId)
                    .Then([self](const BackendCurrencyChange& change) { self->Confirmed(change); })
                    .Catch(failed);
                break;
        }
    }

    void Confirmed(const std::optional<BackendCurrencyChange>& change) {
        Pending head = std::move(queue.front());
        queue.pop_front();
        sending = false;
        nextWait = settings.firstRetrySeconds;
        const bool wasKept = head.dataCallers.empty() && head.currencyCallers.empty();
        if (change) lastKnownBalances[change->currencyCode] = change->balance;
        for (const auto& caller : head.dataCallers) caller.Resolve();
        for (const auto& caller : head.currencyCallers)
            caller.Resolve(change.value_or(BackendCurrencyChange{}));
        Persist();
        if (wasKept) engine::Log::Info("The backend has taken " + Describe(head.entry) + ", kept until now.");
        Pump();
    }

    void Failed(const PromiseError& error) {
        sending = false;
        if (error.retryable) {
            lastFailure = error;
            wait = nextWait;
            nextWait = std::min(nextWait * 2.0f, settings.longestRetrySeconds);
            Keep(error);
            engine::Log::Info("Unsent: " + Describe(queue.front().entry) + " (" + error.message + "), with " +
                              std::to_string(queue.size() - 1) + " more behind it; the next try in " +
                              std::to_string(static_cast<int>(std::ceil(wait))) + " s.");
            return;
        }
        Pending head = std::move(queue.front());
        queue.pop_front();
        for (const auto& caller : head.dataCallers) caller.Reject(error);
        for (const auto& caller : head.currencyCallers) caller.Reject(error);
        // Callers told long ago that it was kept learn of the refusal only from the log.
        if (head.dataCallers.empty() && head.currencyCallers.empty())
            engine::Log::Error("The backend refused " + Describe(head.entry) +
                               ", kept since an earlier failure: " + error.message + " It is dropped.");
        // The balance shown had the change in it, from the login or from the caller.
        if (head.entry.kind != OutboxEntry::Kind::PlayerData && head.entry.playerId == playerId)
            if (const std::optional<int> shown = ShownBalance(head.entry.currencyCode))
                RaiseBalanceCorrected(head.entry.currencyCode, *shown);
        Persist();
        Pump();
    }

    // A kept save of progress older than what the backend has (an outbox from an earlier run, brought back
    // after later plays went through) would undo those plays: it is taken out, the other keys stay.
    void DropOlderProgress(const engine::OrderedMap<BackendDataRecord>& stored) {
        const BackendDataRecord* progress = stored.Find(ProgressionKey);
        if (progress == nullptr) return;
        bool dropped = false;
        for (std::size_t index = sending ? 1 : 0; index < queue.size();) {
            OutboxEntry& entry = queue[index].entry;
            const std::string* kept =
                entry.kind == OutboxEntry::Kind::PlayerData && entry.playerId == playerId
                    ? entry.data.Find(ProgressionKey)
                    : nullptr;
            if (kept == nullptr || !IsOlderProgression(*kept, progress->value)) {
                ++index;
                continue;
            }
            engine::Log::Warning(
                "An unsent save of " + std::string(ProgressionKey) +
                " counts fewer plays than the one the backend has, so it is older; it is dropped.");
            entry.data.Erase(ProgressionKey);
            dropped = true;
            if (!entry.data.Empty()) {
                ++index;
                continue;
            }
            for (const auto& caller : queue[index].dataCallers) caller.Resolve();
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (dropped) Persist();
    }

    static constexpr const char* ProgressionKey = "ProgressionData";

    // What the backend does not show yet: the player's changes still in the outbox.
    void ShowUnsent(engine::OrderedMap<BackendDataRecord>& data, const std::vector<std::string>& keys) const {
        const BackendTime now = std::chrono::system_clock::now();
        for (const Pending& pending : queue) {
            if (pending.entry.kind != OutboxEntry::Kind::PlayerData || pending.entry.playerId != playerId)
                continue;
            for (const auto& [key, text] : pending.entry.data)
                if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end())
                    data.Set(key, {text, now});
        }
    }

    // The backend's balance with the player's kept changes of it, in order; a subtraction that the balance
    // cannot pay is left out, as the backend will refuse it.
    std::optional<int> ShownBalance(const std::string& code) const {
        const auto known = lastKnownBalances.find(code);
        if (known == lastKnownBalances.end()) return std::nullopt;
        std::int64_t balance = known->second;
        for (const Pending& pending : queue) {
            if (pending.entry.kind == OutboxEntry::Kind::PlayerData || pending.entry.playerId != playerId ||
                pending.entry.currencyCode != code)
                continue;
            if (pending.entry.kind == OutboxEntry::Kind::AddCurrency)
                balance += pending.entry.amount;
            else if (balance >= pending.entry.amount)
                balance -= pending.entry.amount;
        }
        return engine::ClampedToInt(balance);
    }

    void ShowUnsent(BackendInventory& inventory) {
        BackendInventory reported = inventory;
        for (const auto& [code, balance] : reported.balances) {
            lastKnownBalances[code] = balance;
            inventory.balances.Set(code, ShownBalance(code).value_or(balance));
        }
    }

    std::shared_ptr<GameBackend> backend;
    OutboxSettings settings;
    std::deque<Pending> queue;
    // The player of the last login through the outbox; nothing goes out before one.
    std::string playerId;
    // The front of the queue has gone out and its answer is awaited.
    bool sending = false;
    // Game seconds left before the next try, and the wait after the next failure.
    float wait = 0.0f;
    float nextWait;
    PromiseError lastFailure;
    bool fileHasEntries = true;
    // The writes of the file asked for, and the last of them on the disk.
    std::uint64_t requested = 0;
    std::uint64_t written = 0;
    // Near enough what the queue takes in the file, against MaxOutboxBytes.
    std::size_t queuedBytes = 0;
    // False when something the game cannot read stands where the file goes, and could not be moved.
    bool fileUsable = true;
    // Each currency's balance as the backend last reported it, for what the game shows after a refusal.
    std::map<std::string, std::int64_t> lastKnownBalances;
    // Made at the first write. Going first, it finishes the writes asked for before the rest goes.
    std::unique_ptr<OutboxWriter> writer;
};

OutboxGameBackend::OutboxGameBackend(std::shared_ptr<GameBackend> backend, OutboxSettings settings)
    : core_(std::make_shared<Core>(std::move(backend), std::move(settings))) {}

OutboxGameBackend::~OutboxGameBackend() = default;

Promise<BackendLoginReply> OutboxGameBackend::LoginWithCustomId(const BackendLoginRequest& request) {
    auto core = core_;
    return core->backend->LoginWithCustomId(request).Then([core](const BackendLoginReply& reply) {
        core->playerId = reply.playerId;
        core->DropOlderProgress(reply.playerData);
        BackendLoginReply shown = reply;
        core->ShowUnsent(shown.playerData, {});
        core->ShowUnsent(shown.inventory);
        // A login is the player's "try again": what is kept goes at once.
        core->wait = 0.0f;
        core->nextWait = core->settings.firstRetrySeconds;
        core->Pump();
        return shown;
    });
}

Promise<engine::OrderedMap<BackendDataRecord>> OutboxGameBackend::GetPlayerData(
    const std::vector<std::string>& keys) {
    auto core = core_;
    return core->backend->GetPlayerData(keys).Then(
        [core, keys](const engine::OrderedMap<BackendDataRecord>& data) {
            engine::OrderedMap<BackendDataRecord> shown = data;
            core->ShowUnsent(shown, keys);
            return shown;
        });
}

Promise<void> OutboxGameBackend::UpdatePlayerData(const engine::OrderedMap<std::string>& data) {
    if (core_->playerId.empty() || data.Empty()) return core_->backend->UpdatePlayerData(data);
    Core::Pending pending;
    pending.entry.kind = OutboxEntry::Kind::PlayerData;
    pending.entry.playerId = core_->playerId;
    pending.entry.data = data;
    Promise<void> promise;
    pending.dataCallers.push_back(promise);
    core_->Add(std::move(pending));
    return promise;
}

Promise<engine::OrderedMap<std::string>> OutboxGameBackend::GetTitleData(
    const std::vector<std::string>& keys) {
    return core_->backend->GetTitleData(keys);
}

Promise<BackendInventory> OutboxGameBackend::GetInventory() {
    auto core = core_;
    return core->backend->GetInventory().Then([core](const BackendInventory& inventory) {
        BackendInventory shown = inventory;
        core->ShowUnsent(shown);
        return shown;
    });
}

namespace {

OutboxEntry CurrencyEntry(OutboxEntry::Kind kind, const std::string& playerId, const std::string& code,
                          int amount, const std::string& transactionId) {
    OutboxEntry entry;
    entry.kind = kind;
    entry.playerId = playerId;
    entry.currencyCode = code;
    entry.amount = amount;
    entry.transactionId = transactionId.empty() ? NewTransactionId() : transactionId;
    return entry;
}

}  // namespace

Promise<BackendCurrencyChange> OutboxGameBackend::AddVirtualCurrency(const std::string& currencyCode,
                                                                     int amount,
                                                                     const std::string& transactionId) {
    if (core_->playerId.empty())
        return core_->backend->AddVirtualCurrency(currencyCode, amount, transactionId);
    return QueueCurrencyChange(OutboxEntry::Kind::AddCurrency, currencyCode, amount, transactionId);
}

Promise<BackendCurrencyChange> OutboxGameBackend::SubtractVirtualCurrency(const std::string& currencyCode,
                                                                          int amount,
                                                                          const std::string& transactionId) {
    if (core_->playerId.empty())
        return core_->backend->SubtractVirtualCurrency(currencyCode, amount, transactionId);
    return QueueCurrencyChange(OutboxEntry::Kind::SubtractCurrency, currencyCode, amount, transactionId);
}

Promise<BackendCurrencyChange> OutboxGameBackend::QueueCurrencyChange(OutboxEntry::Kind kind,
                                                                      const std::string& currencyCode,
                                                                      int amount,
                                                                      const std::string& transactionId) {
    Core::Pending pending;
    pending.entry = CurrencyEntry(kind, core_->playerId, currencyCode, amount, transactionId);
    Promise<BackendCurrencyChange> promise;
    pending.currencyCallers.push_back(promise);
    core_->Add(std::move(pending));
    return promise;
}

void OutboxGameBackend::OnFrame(float seconds) {
    core_->backend->OnFrame(seconds);
    if (!core_->BackingOff()) return;
    core_->wait -= seconds;
    if (core_->wait <= 0.0f) {
        core_->wait = 0.0f;
        core_->Pump();
    }
}

std::size_t OutboxGameBackend::PendingCount() const { return core_->queue.size(); }

bool OutboxGameBackend::FileIsCurrent() const { return core_->requested == core_->written; }
