#pragma once

#include <string>
#include <vector>

// What the player must be told about the game's files on this device (a store moved aside, a folder the
// game cannot write), found where nothing can be shown: on the backend's worker, during the start. The
// game's states take them and show them. Safe to post from any thread.
struct StorageNotice {
    std::string title;
    std::string content;
};

namespace StorageNotices {

void Post(StorageNotice notice);
// Every notice posted since the last take, oldest first.
std::vector<StorageNotice> Take();

}  // namespace StorageNotices
