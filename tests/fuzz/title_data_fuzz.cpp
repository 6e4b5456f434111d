// Any bytes as the remote tunables: a record, or the one refusal the login reports; nothing else escapes.
#include <stdexcept>

#include "fuzz_support.h"
#include "services/publisher_data_service.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(AsText(data, size));
    engine::OrderedMap<std::string> titleData;
    titleData.Set(PublisherDataService::PublisherDataKey(), text);
    // The store's check of its title data, which puts a refused text back from the game's files, refuses
    // exactly what the login would: a text it lets by would fail the start.
    const bool faulty =
        PublisherDataService::TitleDataFault(PublisherDataService::PublisherDataKey(), text).has_value();
    try {
        const PublisherData read = PublisherDataService::PublisherDataFromBackendTitleData(titleData);
        Require(read.heatRange.size() == 2, "an accepted record has both ends of the heat range");
        Require(!faulty, "the store's check passes what the login reads");
    } catch (const std::runtime_error&) {
        // The refusal, with its message, is what the login shows as an error.
        Require(faulty, "the store's check refuses what the login refuses");
    }
    return 0;
}
