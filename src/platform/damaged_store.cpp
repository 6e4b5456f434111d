#include "platform/damaged_store.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/storage_notices.h"

namespace {

std::optional<std::string> NotJson(const std::string&, const std::string& text) {
    if (nlohmann::json::accept(text)) return std::nullopt;
    return "it is not JSON";
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

std::string Counted(std::size_t count, const std::string& thing) {
    if (count == 0) return "no " + thing + "s";
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

void RepairTitleData(backend::GameBackendCore& core, const std::filesystem::path& store,
                     const std::filesystem::path& seedFolder, const backend::TitleDataFault& fault) {
    const auto repairs = backend::RepairTitleDataFromFolder(core, seedFolder, fault ? fault : NotJson);
    if (!repairs) {
        engine::Log::Error("The game's title data in " + store.string() +
                           " cannot be checked: " + repairs.GetError().message);
        return;
    }
    for (const backend::TitleDataRepair& repair : repairs.Value())
        engine::Log::Warning("The game's title data " + repair.key + " in " + store.string() +
                             " cannot be used (" + repair.fault + "); it is put back as " +
                             seedFolder.string() + " gives it.");
}

void TakeOverFromMovedAside(backend::GameBackendCore& core, const std::filesystem::path& store,
                            const backend::MovedAsideStore& movedAside) {
    const std::string keptAs = movedAside.keptAs.string();
    const std::string cannotBeUsed = "The game's store " + store.string() + " cannot be used (" +
                                     movedAside.reason + "); it is kept untouched as " + keptAs;
    const backend::Result<backend::RecoveryReport> recovered = core.RecoverRecordsFrom(movedAside.keptAs);
    if (!recovered || recovered.Value().accounts == 0) {
        const std::string why = recovered ? Joined(recovered.Value().lost) : recovered.GetError().message;
        engine::Log::Error(cannotBeUsed +
                           ", and the game starts on a fresh one: nothing of it can be taken over (" +
                           (why.empty() ? "it holds no account" : why) + ").");
        StorageNotices::Post({"Fresh Start", "Your saved game could not be read. It is kept as " + keptAs +
                                                 ", and the game starts on a fresh one."});
        return;
    }
    const backend::RecoveryReport& report = recovered.Value();
    const std::string kept = (report.accounts == 1 ? "your account" : Counted(report.accounts, "account")) +
                             " with " + Counted(report.playerData, "saved record") + " and " +
                             Counted(report.balances, "balance");
    engine::Log::Error(cannotBeUsed + ", and the game goes on with a fresh one that took over " + kept +
                       (report.lost.empty() ? "" : "; lost: " + Joined(report.lost)) + ".");
    StorageNotices::Post(
        {"Fresh Start", "Your saved game " + store.string() + " was damaged. It is kept as " + keptAs +
                            ", and the game goes on with what could still be read of it: " + kept + "."});
}
