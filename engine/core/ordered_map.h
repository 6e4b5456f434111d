#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A map from text keys that keeps its entries in the order they were first added: a write that names
// several keys goes out in the order the caller listed them, and a list of balances is read in the order
// the backend gave it. Lookups are linear; these maps hold a handful of entries.
template <typename Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    const Value* Find(std::string_view key) const {
        for (const Entry& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    Value* Find(std::string_view key) {
        return const_cast<Value*>(static_cast<const OrderedMap&>(*this).Find(key));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Adds the entry at the end, or replaces the value of a key already present where it stands.
    void Set(std::string key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }

    // Removes the key's entry, keeping the others in their order; false when there was none.
    bool Erase(std::string_view key) {
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
            if (entry->first == key) {
                entries_.erase(entry);
                return true;
            }
        return false;
    }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
