#include "solver/state_table.h"

#include <cstring>

namespace {

constexpr std::size_t kFirstSlots = 1024;

std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 31;
    value *= 0xbf58476d1ce4e5b9ull;
    value ^= value >> 29;
    return value;
}

}  // namespace

std::uint64_t StateTable::HashOf(std::string_view key) {
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ key.size();
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, 8);
        hash = Mix(hash ^ word) * 0x94d049bb133111ebull;
    }
    std::uint64_t tail = 0;
    if (at < key.size()) std::memcpy(&tail, key.data() + at, key.size() - at);
    return Mix(Mix(hash ^ tail));
}

std::size_t StateTable::SlotOf(std::uint64_t hash, std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.taken) return at;
        if (slot.hash == hash && slot.keySize == key.size() &&
            std::memcmp(keys_.data() + slot.keyAt, key.data(), key.size()) == 0)
            return at;
    }
}

void StateTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.taken) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].taken) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

int& StateTable::FirstNodeOf(std::string_view key) {
    // At most half full, so that a probe ends soon.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::uint64_t hash = HashOf(key);
    Slot& slot = slots_[SlotOf(hash, key)];
    if (!slot.taken) {
        slot = {hash, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(key.size()), -1,
                true};
        keys_.append(key);
        ++used_;
    }
    return slot.first;
}
