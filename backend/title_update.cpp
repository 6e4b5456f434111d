#include "backend/title_update.h"

#include "backend/errors.h"
#include "backend/title_seed_files.h"

namespace backend {

namespace {

void Line(std::string& text, const char* what, const std::vector<std::string>& names) {
    if (names.empty()) return;
    text += what;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? ": " : ", ") + names[i];
    text += "\n";
}

}  // namespace

Result<TitleUpdateReport> UpdateTitleFromFolder(GameBackendCore& core, const std::filesystem::path& folder) {
    auto seed = LoadTitleSeed(folder);
    if (!seed) return seed.GetError();
    auto report = core.UpdateTitle(seed.Value());
    // The core names the currency or key at fault; add where it came from.
    if (!report && report.GetError().code == ErrorCode::InvalidTitleSeed) {
        return InvalidTitleSeedError(folder.string(), report.GetError().message);
    }
    return report;
}

Result<std::vector<TitleDataRepair>> RepairTitleDataFromFolder(GameBackendCore& core,
                                                               const std::filesystem::path& folder,
                                                               const TitleDataFault& fault) {
    auto seed = LoadTitleSeed(folder);
    if (!seed) return seed.GetError();
    auto stored = core.GetTitleData({});
    if (!stored) return stored.GetError();
    std::vector<TitleDataRepair> repairs;
    for (const auto& [key, seeded] : seed.Value().titleData) {
        const auto found = stored.Value().find(key);
        if (found == stored.Value().end() || found->second == seeded) continue;
        std::optional<std::string> why = fault(key, found->second);
        if (!why || fault(key, seeded)) continue;
        if (auto written = core.SetTitleData(key, seeded); !written) return written.GetError();
        repairs.push_back({key, std::move(*why)});
    }
    return repairs;
}

std::string DescribeTitleUpdate(const TitleUpdateReport& report) {
    std::string text;
    Line(text, "currencies added", report.addedCurrencies);
    Line(text, "currencies kept as stored", report.keptCurrencies);
    Line(text, "title data added", report.addedTitleKeys);
    Line(text, "title data updated from the seed", report.updatedTitleKeys);
    Line(text, "title data kept as the operator changed it", report.keptTitleKeys);
    Line(text, "title data already as seeded", report.unchangedTitleKeys);
    return text;
}

}  // namespace backend
