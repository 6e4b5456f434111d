#include "platform/embedded_game_backend.h"

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <variant>

#include "backend/game_backend_core.h"
#include "backend/title_update.h"
#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/core/saturating_math.h"
#include "platform/backend_outcome.h"
#include "platform/damaged_store.h"
#include "platform/main_thread_queue.h"
#include "platform/serial_worker.h"
#include "platform/storage_notices.h"

namespace {

// A store that failed (a full disk, a locked file) may work on a later try; a refusal will not.
PromiseError FromCore(const backend::Error& error) {
    return {error.message, error.code == backend::ErrorCode::StorageFailure ||
                               error.code == backend::ErrorCode::StoreUnavailable};
}

// The core keeps balances within 32 bits already; the clamps only guard the narrowing.
BackendInventory ToBackendInventory(const backend::Inventory& inventory) {
    BackendInventory converted;
    for (const auto& [code, balance] : inventory.balances) {
        // Never silently: a balance the game cannot show says the store has been tampered with or damaged.
        if (balance != engine::ClampedToInt(balance))
            engine::Log::Warning("The store's " + code + " balance of " + std::to_string(balance) +
                                 " is beyond what the game can show; it shows as " +
                                 std::to_string(engine::ClampedToInt(balance)) + ".");
        converted.balances.Set(code, engine::ClampedToInt(balance));
    }
    for (const auto& [code, recharge] : inventory.recharges) {
        BackendCurrencyRecharge record;
        if (recharge.nextRechargeTime) record.rechargeTime = BackendTime{*recharge.nextRechargeTime};
        record.rechargeMax = engine::ClampedToInt(recharge.rechargeMax);
        record.secondsToRecharge = engine::ClampedToInt(recharge.secondsToRecharge);
        converted.recharges.Set(code, record);
    }
    return converted;
}

// In the order the caller listed the keys; every key, in key order, when it listed none.
template <typename Value, typename Convert>
auto InRequestedOrder(const std::map<std::string, Value>& found, const std::vector<std::string>& keys,
                      Convert convert) {
    engine::OrderedMap<decltype(convert(std::declval<const Value&>()))> ordered;
    if (keys.empty()) {
        for (const auto& [key, value] : found) ordered.Set(key, convert(value));
        return ordered;
    }
    for (const std::string& key : keys)
        if (const auto entry = found.find(key); entry != found.end() && !ordered.Contains(key))
            ordered.Set(key, convert(entry->second));
    return ordered;
}

BackendDataRecord ToBackendRecord(const backend::PlayerDataRecord& record) {
    return {record.value, BackendTime{record.lastUpdated}};
}

std::string SameText(const std::string& text) { return text; }

BackendLoginReply ToBackendLoginReply(const backend::LoginReply& reply) {
    BackendLoginReply converted;
    converted.playerId = reply.playerId;
    converted.newlyCreated = reply.newlyCreated;
    converted.playerData = InRequestedOrder(reply.playerData, {}, ToBackendRecord);
    converted.inventory = ToBackendInventory(reply.inventory);
    converted.titleData = InRequestedOrder(reply.titleData, {}, SameText);
    return converted;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// Runs the calls in the order they were made, on one thread, against one core.
class EmbeddedGameBackend::Worker {
public:
    using Job = std::function<void(Worker&)>;

    explicit Worker(EmbeddedGameBackendSettings settings) : settings_(std::move(settings)) {}

    void Push(Job job) {
        thread_.Push([this, job = std::move(job)] { job(*this); });
    }

    // The open core, opening and seeding it on first use. Worker thread only.
    backend::Result<backend::GameBackendCore*> Core() {
        if (core_) return core_.get();
        backend::GameBackendOptions options;
        options.databaseFile = settings_.databaseFile;
        options.clock = settings_.clock;
        // Nobody but the player could mend a store on this device, and "try again" cannot: it is kept
        // aside for them, and the game goes on with a fresh one.
        options.moveUnusableFileAside = true;
        // SQLite takes an empty file for a new store: the saved game it was is gone, and the player hears so.
        std::error_code sizeError;
        const bool wasEmpty = std::filesystem::is_regular_file(settings_.databaseFile, sizeError) &&
                              std::filesystem::file_size(settings_.databaseFile, sizeError) == 0 &&
                              !sizeError;
        backend::Result<std::unique_ptr<backend::GameBackendCore>> opened =
            backend::GameBackendCore::Open(std::move(options));
        if (!opened) {
            NoticeReadOnlyFolder();
            return opened.GetError();
        }
        if (wasEmpty && !opened.Value()->MovedAside()) {
            engine::Log::Warning("The game's store " + settings_.databaseFile.string() +
                                 " was an empty file; the game starts on a fresh one.");
            StorageNotices::Post(
                {"Fresh Start", "Your saved game was empty: " + settings_.databaseFile.string() +
                                    " had nothing in it, and the game starts on a fresh one."});
        }
        for (const std::string& repair : opened.Value()->Repairs())
            engine::Log::Warning("The game's store was repaired: " + repair + ".");
        // Kept until the fresh store has taken over what still reads of it, also across a failed seeding.
        if (const auto& movedAside = opened.Value()->MovedAside()) movedAside_ = movedAside;
        // Three ways: a new build's title reaches a store an older build seeded.
        backend::Result<backend::TitleUpdateReport> seeded =
            backend::UpdateTitleFromFolder(*opened.Value(), settings_.seedFolder);
        if (!seeded) {
            // The game's own files, not the network: "No Connection" would send the player to the wrong fix.
            engine::Log::Error("The game's title in " + settings_.seedFolder.string() +
                               " cannot be used: " + seeded.GetError().message);
            StorageNotices::Post({"Damaged Game Files", "The game's own files are damaged (" +
                                                            seeded.GetError().message +
                                                            "). Reinstall the game to play."});
            return seeded.GetError();
        }
        const backend::TitleUpdateReport& report = seeded.Value();
        if (!report.addedCurrencies.empty() || !report.addedTitleKeys.empty() ||
            !report.updatedTitleKeys.empty())
            engine::Log::Info("The game backend at " + settings_.databaseFile.string() +
                              " took the title's new entries from " + settings_.seedFolder.string() +
                              ": currencies [" + Listed(report.addedCurrencies) + "], title data [" +
                              Listed(report.addedTitleKeys) + "], updated title data [" +
                              Listed(report.updatedTitleKeys) + "].");
        RepairTitleData(*opened.Value(), settings_.databaseFile, settings_.seedFolder,
                        settings_.titleDataFault);
        if (movedAside_) {
            TakeOverFromMovedAside(*opened.Value(), settings_.databaseFile, *movedAside_);
            movedAside_.reset();
        }
        core_ = std::move(opened).Value();
        return core_.get();
    }

    // The player of the last successful login; empty before one. Worker thread only.
    std::string playerId;

private:
    // A store that cannot be opened because the game may not write where it lies is no connection
    // fault: the player is told which folder it is.
    void NoticeReadOnlyFolder() const {
        const std::filesystem::path& file = settings_.databaseFile;
        const auto writable = [](const std::filesystem::path& path) {
            return ::access(path.c_str(), W_OK) == 0;
        };
        std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
        std::error_code error;
        std::string where;
        if (std::filesystem::exists(file, error)) {
            // The store writes its log and index beside the file, so its folder must be writable too.
            if (!writable(file))
                where = "the file " + file.string();
            else if (!writable(folder))
                where = "the folder " + folder.string();
        } else {
            // The folder the store would be made in, or the nearest of its parents that exists.
            while (!std::filesystem::exists(folder, error) && folder != folder.parent_path())
                folder = folder.parent_path();
            if (!writable(folder)) where = "the folder " + folder.string();
        }
        if (where.empty()) return;
        engine::Log::Error("The game cannot save: " + where + " is read-only.");
        StorageNotices::Post({"Cannot Save", "The game cannot save its progress: " + where +
                                                 " is read-only. Make it writable and try again."});
    }

    const EmbeddedGameBackendSettings settings_;
    std::unique_ptr<backend::GameBackendCore> core_;
    std::optional<backend::MovedAsideStore> movedAside_;
    // Last, so that it ends its thread before the core goes.
    SerialWorker thread_;
};

EmbeddedGameBackend::EmbeddedGameBackend(EmbeddedGameBackendSettings settings) {
    if (settings.databaseFile.empty()) settings.databaseFile = engine::DataDirectory() / "backend.sqlite3";
    if (settings.seedFolder.empty()) settings.seedFolder = engine::Assets::Root() / "Backend";
    // A device that lost its identifier file finds the account it played on in its own store.
    engine::Application::SetDeviceIdentifierRecovery(
        [file = settings.databaseFile]() -> std::optional<std::string> {
            std::error_code error;
            // An empty file holds no account, and opening it would make it a store no longer seen as empty.
            if (!std::filesystem::is_regular_file(file, error) ||
                std::filesystem::file_size(file, error) == 0)
                return std::nullopt;
            backend::GameBackendOptions options;
            options.databaseFile = file;
            backend::Result<std::unique_ptr<backend::GameBackendCore>> core =
                backend::GameBackendCore::Open(options);
            if (!core) return std::nullopt;
            backend::Result<std::optional<std::string>> customId = core.Value()->LatestCustomId();
            if (!customId || !customId.Value() || !engine::IsUuid(*customId.Value())) return std::nullopt;
            return customId.Value();
        });
    worker_ = std::make_unique<Worker>(std::move(settings));
}

EmbeddedGameBackend::~EmbeddedGameBackend() { engine::Application::SetDeviceIdentifierRecovery(nullptr); }

void EmbeddedGameBackend::SetReachable(bool reachable) { reachable_ = reachable; }

// `work(core, playerId)` runs on the worker and gives an BackendOutcome<T>. Its reply is posted after the
// drain in progress (or last run) when the call is made, so it reaches the caller on a later frame.
template <typename T, typename Work>
Promise<T> EmbeddedGameBackend::Submit(Work work) {
    Promise<T> promise;
    const std::uint64_t afterDrain = MainThreadQueue::Main().DrainNumber();
    const bool reachable = reachable_;
    worker_->Push([promise, afterDrain, reachable, work = std::move(work)](Worker& worker) {
        BackendOutcome<T> outcome = PromiseError{UnreachableMessage, true};
        if (reachable) {
            backend::Result<backend::GameBackendCore*> core = worker.Core();
            outcome =
                core ? work(*core.Value(), worker.playerId) : BackendOutcome<T>(FromCore(core.GetError()));
        }
        MainThreadQueue::Main().PostAfterDrain(
            afterDrain, [promise, outcome = std::move(outcome)] { Settle(promise, outcome); });
    });
    return promise;
}

Promise<BackendLoginReply> EmbeddedGameBackend::LoginWithCustomId(const BackendLoginRequest& request) {
    return Submit<BackendLoginReply>([request](backend::GameBackendCore& core,
                                               std::string& playerId) -> BackendOutcome<BackendLoginReply> {
        backend::Result<backend::LoginReply> reply = core.LoginWithCustomId(request.customId, false);
        if (!reply && reply.GetError().code == backend::ErrorCode::AccountNotFound && request.createAccount) {
            // This device's store holds one player's game. An identifier it has no account for (a file
            // restored from elsewhere, one written by hand) would start a new, empty game over the
            // player's own: the store's latest account is the player's, as when the identifier is lost.
            const backend::Result<std::optional<std::string>> latest = core.LatestCustomId();
            if (latest && latest.Value()) {
                engine::Log::Warning("The store has no account for the device " + request.customId +
                                     "; the game goes on with its latest account, of " + *latest.Value() +
                                     ".");
                reply = core.LoginWithCustomId(*latest.Value(), false);
            } else {
                reply = core.LoginWithCustomId(request.customId, true);
            }
        }
        if (!reply) return FromCore(reply.GetError());
        playerId = reply.Value().playerId;
        return ToBackendLoginReply(reply.Value());
    });
}

Promise<engine::OrderedMap<BackendDataRecord>> EmbeddedGameBackend::GetPlayerData(
    const std::vector<std::string>& keys) {
    using Reply = engine::OrderedMap<BackendDataRecord>;
    return Submit<Reply>(
        [keys](backend::GameBackendCore& core, const std::string& playerId) -> BackendOutcome<Reply> {
            if (playerId.empty()) return PromiseError{NotLoggedInMessage};
            backend::Result<backend::PlayerDataMap> data = core.GetPlayerData(playerId, keys);
            if (!data) return FromCore(data.GetError());
            return InRequestedOrder(data.Value(), keys, ToBackendRecord);
        });
}

Promise<void> EmbeddedGameBackend::UpdatePlayerData(const engine::OrderedMap<std::string>& data) {
    std::map<std::string, std::string> entries(data.begin(), data.end());
    return Submit<void>([entries = std::move(entries)](backend::GameBackendCore& core,
                                                       const std::string& playerId) -> BackendOutcome<void> {
        if (playerId.empty()) return PromiseError{NotLoggedInMessage};
        const auto written = core.UpdatePlayerData(playerId, entries);
        if (!written) return FromCore(written.GetError());
        return std::monostate{};
    });
}

Promise<engine::OrderedMap<std::string>> EmbeddedGameBackend::GetTitleData(
    const std::vector<std::string>& keys) {
    using Reply = engine::OrderedMap<std::string>;
    return Submit<Reply>([keys](backend::GameBackendCore& core, const std::string&) -> BackendOutcome<Reply> {
        backend::Result<backend::TitleDataMap> data = core.GetTitleData(keys);
        if (!data) return FromCore(data.GetError());
        return InRequestedOrder(data.Value(), keys, SameText);
    });
}

Promise<BackendInventory> EmbeddedGameBackend::GetInventory() {
    return Submit<BackendInventory>(
        [](backend::GameBackendCore& core, const std::string& playerId) -> BackendOutcome<BackendInventory> {
            if (playerId.empty()) return PromiseError{NotLoggedInMessage};
            backend::Result<backend::Inventory> inventory = core.GetInventory(playerId);
            if (!inventory) return FromCore(inventory.GetError());
            return ToBackendInventory(inventory.Value());
        });
}

namespace {

// `asked` is the change sent, negative for a subtraction. The core answers a transaction id it has seen
// with the first change's reply: one for another change means the id was spent, and the change is refused.
BackendOutcome<BackendCurrencyChange> ToOutcome(const backend::Result<backend::CurrencyChange>& change,
                                                std::int64_t asked, const std::string& transactionId) {
    if (!change) return FromCore(change.GetError());
    if (change.Value().balanceChange != asked)
        return PromiseError{"The game backend refused the change: its transaction id " + transactionId +
                            " was used before for a change of " +
                            std::to_string(change.Value().balanceChange) + " " + change.Value().code +
                            ", not " + std::to_string(asked) + "."};
    return BackendCurrencyChange{change.Value().code, engine::ClampedToInt(change.Value().balance)};
}

}  // namespace

Promise<BackendCurrencyChange> EmbeddedGameBackend::AddVirtualCurrency(const std::string& currencyCode,
                                                                       int amount,
                                                                       const std::string& transactionId) {
    return ChangeCurrency(currencyCode, amount, transactionId, false);
}

Promise<BackendCurrencyChange> EmbeddedGameBackend::SubtractVirtualCurrency(
    const std::string& currencyCode, int amount, const std::string& transactionId) {
    return ChangeCurrency(currencyCode, amount, transactionId, true);
}

Promise<BackendCurrencyChange> EmbeddedGameBackend::ChangeCurrency(const std::string& currencyCode,
                                                                   int amount,
                                                                   const std::string& transactionId,
                                                                   bool subtract) {
    return Submit<BackendCurrencyChange>(
        [currencyCode, amount, transactionId, subtract](
            backend::GameBackendCore& core,
            const std::string& playerId) -> BackendOutcome<BackendCurrencyChange> {
            if (playerId.empty()) return PromiseError{NotLoggedInMessage};
            if (subtract)
                return ToOutcome(core.SubtractCurrency(playerId, currencyCode, amount, transactionId),
                                 -std::int64_t{amount}, transactionId);
            return ToOutcome(core.AddCurrency(playerId, currencyCode, amount, transactionId), amount,
                             transactionId);
        });
}
