// Any bytes as a stored record under each key. A text that reads must survive a save and a second read
// unchanged, or the next save would quietly change the player's progress.
#include <string>

#include "fuzz_support.h"
#include "services/player_data.h"
#include "services/player_stored_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (PlayerDataKey key :
         {PlayerDataKey::UserData, PlayerDataKey::ProgressionData, PlayerDataKey::SettingsData}) {
        PlayerData first;
        if (!ReadStoredText(first, key, AsText(data, size))) continue;
        const std::string saved = ToStoredText(first, key);
        PlayerData second;
        Require(ReadStoredText(second, key, saved), "a saved record reads back");
        Require(ToStoredText(second, key) == saved, "a saved record reads back unchanged");
    }
    return 0;
}
