#include "engine/core/device_id.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "engine/core/data_directory.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string NewRandomUuid() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(device() & 0xFF);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

bool IsUuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::optional<std::string> ReadStored(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string stored = text.str();
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) stored.pop_back();
    if (IsUuidText(stored)) return stored;
    Log::Error("The device identifier in " + file.string() + " is not an identifier; a new one replaces it.");
    return std::nullopt;
}

// Written beside the file and renamed over it, so a crash never leaves half an identifier.
void Store(const std::filesystem::path& file, const std::string& id) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path partial = file.string() + ".partial";
    if (!error) {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        Log::Error("The device identifier cannot be stored in " + file.string() +
                   "; the next start will make another.");
    }
}

}  // namespace

std::string DeviceId() {
    static std::mutex mutex;
    static std::filesystem::path knownFile;
    static std::string knownId;
    const std::filesystem::path file = DataDirectory() / "device_id";
    std::lock_guard lock(mutex);
    if (file == knownFile) return knownId;
    std::optional<std::string> id = ReadStored(file);
    if (!id) {
        id = NewRandomUuid();
        Store(file, *id);
    }
    knownFile = file;
    knownId = *id;
    return knownId;
}

}  // namespace engine
