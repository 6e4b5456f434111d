#include "platform/storage_notices.h"

#include <mutex>
#include <utility>

namespace {

struct Pending {
    std::mutex mutex;
    std::vector<StorageNotice> notices;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

}  // namespace

void StorageNotices::Post(StorageNotice notice) {
    Pending& pending = ThePending();
    std::lock_guard lock(pending.mutex);
    pending.notices.push_back(std::move(notice));
}

std::vector<StorageNotice> StorageNotices::Take() {
    Pending& pending = ThePending();
    std::lock_guard lock(pending.mutex);
    return std::exchange(pending.notices, {});
}
