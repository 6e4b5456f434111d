/*
 * Keeps three views of the open connections in step under one mutex: entries by id, a count per
 * address, and a list of idle ids, oldest first. Admit makes room through Evict, SetIdle moves an
 * id in and out of the list, and both Evict and Remove end in Forget, which updates all three.
 * Evict and Forget take no lock and rely on their caller holding it.
 */
#include "backend/server/connection_table.h"

namespace backend::server {

ConnectionTable::Admission ConnectionTable::Admit(std::uint64_t id, const std::string& address,
                                                  Closer close) {
    Closer evicted;
    {
        const std::lock_guard lock(mutex_);
        const auto count = perAddress_.find(address);
        // Checked first because evicting within the address also frees a place in the total: at
        // 128 of 128, one leaves and the newcomer brings the count back to 128.
        if (count != perAddress_.end() && count->second >= limits_.maxPerAddress) {
            evicted = Evict(address);
            if (!evicted) return Admission::AddressFull;
        } else if (entries_.size() >= limits_.maxConnections) {
            evicted = Evict("");
            if (!evicted) return Admission::ServerFull;
        }
        Entry entry{address, std::move(close), true, {}};
        idleOldestFirst_.push_back(id);
        entry.idleAt = std::prev(idleOldestFirst_.end());
        entries_.emplace(id, std::move(entry));
        ++perAddress_[address];
    }
    // Run after the lock is released: a closer that calls Remove would otherwise block on this
    // non-recursive mutex.
    if (evicted) evicted();
    return Admission::Taken;
}

void ConnectionTable::SetIdle(std::uint64_t id, bool idle) {
    const std::lock_guard lock(mutex_);
    const auto entry = entries_.find(id);
    // A repeated state must stop here, or the id would be listed twice or an already erased
    // iterator erased again.
    if (entry == entries_.end() || entry->second.idle == idle) return;
    entry->second.idle = idle;
    if (idle) {
        idleOldestFirst_.push_back(id);
        entry->second.idleAt = std::prev(idleOldestFirst_.end());
    } else {
        idleOldestFirst_.erase(entry->second.idleAt);
    }
}

void ConnectionTable::Remove(std::uint64_t id) {
    const std::lock_guard lock(mutex_);
    if (const auto entry = entries_.find(id); entry != entries_.end()) Forget(entry);
}

std::size_t ConnectionTable::Count() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t ConnectionTable::CountOf(const std::string& address) const {
    const std::lock_guard lock(mutex_);
    const auto count = perAddress_.find(address);
    return count == perAddress_.end() ? 0 : count->second;
}

ConnectionTable::Closer ConnectionTable::Evict(const std::string& address) {
    for (const std::uint64_t id : idleOldestFirst_) {
        const auto entry = entries_.find(id);
        if (!address.empty() && entry->second.address != address) continue;
        // Moved out first, since Forget destroys the entry.
        Closer close = std::move(entry->second.close);
        Forget(entry);
        return close;
    }
    return nullptr;
}

void ConnectionTable::Forget(std::map<std::uint64_t, Entry>::iterator entry) {
    // A busy entry's idleAt is stale and must not be touched.
    if (entry->second.idle) idleOldestFirst_.erase(entry->second.idleAt);
    const auto count = perAddress_.find(entry->second.address);
    if (--count->second == 0) perAddress_.erase(count);
    entries_.erase(entry);
}

}  // namespace backend::server
