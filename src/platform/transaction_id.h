#pragma once

#include <string>
#include <string_view>

// A fresh id for one currency change, so the backend can tell a repeat of it from a new change: 32
// hexadecimal digits from the system's cryptographic random source, never from the game's seeded numbers.
std::string NewTransactionId();

// 1 to 64 characters, each a letter, a digit, '_', '.' or '-': what the backend accepts.
bool IsValidTransactionId(std::string_view id);
