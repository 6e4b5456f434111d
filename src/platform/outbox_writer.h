#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/outbox_file.h"
#include "platform/serial_worker.h"

// Writes the outbox file on a thread of its own, so that a change going in or out never waits on the disk
// in a frame. Each Write hands over every entry the file is to hold, numbered; a list handed over while an
// earlier one still waits replaces it, so a burst of changes costs one write. Once a list is on the disk
// (or could not be written), `written` is posted to the main thread with its number and the error, if any.
class OutboxWriter {
public:
    using Written = std::function<void(std::uint64_t generation, const std::string& error)>;

    OutboxWriter(std::filesystem::path file, Written written);
    // Writes what was handed over before it goes: nothing kept is lost at exit.
    ~OutboxWriter() = default;
    OutboxWriter(const OutboxWriter&) = delete;
    OutboxWriter& operator=(const OutboxWriter&) = delete;

    void Write(std::vector<OutboxEntry> entries, std::uint64_t generation);

private:
    void WriteLatest();

    std::filesystem::path file_;
    Written written_;
    std::mutex mutex_;
    std::optional<std::pair<std::vector<OutboxEntry>, std::uint64_t>> next_;
    // Last, so that it ends its thread, after the writes asked for, before the rest goes.
    SerialWorker worker_;
};
