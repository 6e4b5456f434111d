// Any bytes as the remote tunables: a record, or the one refusal the login reports; nothing else escapes.
#include <stdexcept>

#include "fuzz_support.h"
#include "services/publisher_data_service.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::OrderedMap<std::string> titleData;
    titleData.Set(PublisherDataService::PublisherDataKey(), std::string(AsText(data, size)));
    try {
        const PublisherData read = PublisherDataService::PublisherDataFromBackendTitleData(titleData);
        Require(read.heatRange.size() == 2, "an accepted record has both ends of the heat range");
    } catch (const std::runtime_error&) {
        // The refusal, with its message, is what the login shows as an error.
    }
    return 0;
}
