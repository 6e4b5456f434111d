#include "backend/sqlite/write_batches.h"

#include <utility>

namespace backend::sqlite {

WriteBatches::WriteBatches(Database& database) : database_(database) {}

void WriteBatches::Run(const std::function<bool()>& body) {
    Write mine{&body, nullptr, false, {}};
    std::unique_lock lock(mutex_);
    waiting_.push_back(&mine);
    while (!mine.done) {
        if (leading_) {
            mine.wake.wait(lock);
            continue;
        }
        // No batch is on its way: this thread takes every write waiting now, its own among them.
        leading_ = true;
        std::vector<Write*> batch = std::exchange(waiting_, {});
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        leading_ = false;
        ++batches_;
        for (Write* write : batch) {
            write->done = true;
            if (write != &mine) write->wake.notify_one();
        }
        // The writes that came meanwhile: the first of them leads their batch.
        if (!waiting_.empty()) waiting_.front()->wake.notify_one();
    }
    if (mine.failure) std::rethrow_exception(mine.failure);
}

void WriteBatches::RunBatch(const std::vector<Write*>& batch) {
    try {
        Transaction transaction(database_, Transaction::Kind::Write);
        for (Write* write : batch) {
            database_.Prepare("SAVEPOINT write").Run();
            bool keep = false;
            try {
                keep = (*write->body)();
            } catch (...) {
                write->failure = std::current_exception();
                // SQLite ends the whole transaction on some failures (a full disk, an I/O error): the
                // writes before this one are gone with it and must not be reported as done.
                if (!database_.InTransaction()) throw;
            }
            if (!keep) database_.Prepare("ROLLBACK TO write").Run();
            database_.Prepare("RELEASE write").Run();
        }
        transaction.Commit();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        for (Write* write : batch) {
            if (!write->failure) write->failure = failure;
        }
    }
}

std::uint64_t WriteBatches::Batches() const {
    const std::lock_guard lock(mutex_);
    return batches_;
}

std::size_t WriteBatches::Waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
}

}  // namespace backend::sqlite
