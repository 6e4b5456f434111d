#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The states a search has met, by their key bytes: a flat open-addressing table of 64-bit hashes, each
// slot with its key kept in one shared buffer (compared in full, so two keys of one hash stay apart) and
// the first of the search's nodes for that state. Nothing is allocated per state but the key's bytes.
class StateTable {
public:
    // The first node kept for the state of `key`; -1 for a state met for the first time, which the table
    // keeps from now on. The reference holds until the next call.
    int& FirstNodeOf(std::string_view key);

    std::size_t Size() const { return used_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t keyAt = 0;
        std::uint32_t keySize = 0;
        int first = -1;
        bool taken = false;
    };

    static std::uint64_t HashOf(std::string_view key);
    void Grow();
    std::size_t SlotOf(std::uint64_t hash, std::string_view key) const;

    std::vector<Slot> slots_;
    std::string keys_;
    std::size_t used_ = 0;
};
