#include "platform/outbox_writer.h"

#include "platform/main_thread_queue.h"

OutboxWriter::OutboxWriter(std::filesystem::path file, Written written)
    : file_(std::move(file)), written_(std::move(written)) {}

void OutboxWriter::Write(std::vector<OutboxEntry> entries, std::uint64_t generation) {
    {
        const std::lock_guard lock(mutex_);
        next_.emplace(std::move(entries), generation);
    }
    worker_.Push([this] { WriteLatest(); });
}

void OutboxWriter::WriteLatest() {
    std::optional<std::pair<std::vector<OutboxEntry>, std::uint64_t>> latest;
    {
        const std::lock_guard lock(mutex_);
        latest.swap(next_);
    }
    // Taken by the write of an earlier job.
    if (!latest) return;
    std::string error = WriteOutboxFile(file_, latest->first);
    MainThreadQueue::Main().Post([written = written_, generation = latest->second, error = std::move(error)] {
        written(generation, error);
    });
}
