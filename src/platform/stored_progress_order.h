#pragma once

#include <string>

// Whether `kept`, a ProgressionData text kept on this device, is older than `stored`, the backend's: every
// finished play raises one level's playCount and none lowers any, so the older of two texts of one player
// counts fewer plays. A text that cannot be read as progress is never older: it goes to the backend, whose
// checks have their say.
bool IsOlderProgression(const std::string& kept, const std::string& stored);
