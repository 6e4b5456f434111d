#include "platform/transaction_id.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

std::string NewTransactionId() {
    std::array<std::uint8_t, 16> bytes{};
    // The system's own generator (getentropy exists on Linux and in the browser alike); 16 bytes is within
    // what one call gives.
    if (getentropy(bytes.data(), bytes.size()) != 0)
        throw std::runtime_error("The system's random source failed; no transaction id can be made.");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (const std::uint8_t byte : bytes) {
        id += kDigits[byte >> 4];
        id += kDigits[byte & 0x0f];
    }
    return id;
}

bool IsValidTransactionId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '.' || c == '-';
        if (!allowed) return false;
    }
    return true;
}
