#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "backend/sqlite/database.h"

namespace backend::sqlite {

// Writes of many threads on one connection, committed together. A SQLite file has one writer and syncs
// its log on every commit, so writes one after another stop at one sync each. Here every write that
// arrives while a commit is on its way waits for it to finish; then one of the waiting threads runs all
// of them, one after another, in ONE transaction and ONE synced commit, and each of them returns only
// after that commit, so a write that has returned is on the disk.
//
// Each write runs in a savepoint of its own: one that is refused (its body returns false) or fails (its
// body throws) is rolled back alone and the others of its batch still commit. A batch that cannot commit
// (a full disk, a busy file) fails every write of it with that failure.
class WriteBatches {
public:
    // The batches use `database` alone: nothing else may use it while writes can arrive.
    explicit WriteBatches(Database& database);

    // Runs `body` inside a write transaction, on whichever thread leads its batch; `body` must touch the
    // database only. Returns once the batch has committed (or `body` was refused and rolled back); throws
    // what `body` threw, or the batch's failure to commit.
    void Run(const std::function<bool()>& body);

    // Batches committed so far, or tried and failed: how many syncs the writes cost.
    std::uint64_t Batches() const;
    // Writes waiting for a batch to take them; the batch running now not counted.
    std::size_t Waiting() const;

private:
    struct Write {
        const std::function<bool()>* body;
        std::exception_ptr failure;
        bool done = false;
        // Each waiting thread is woken alone: when its write is done, or to lead the next batch.
        std::condition_variable wake;
    };

    void RunBatch(const std::vector<Write*>& batch);

    Database& database_;
    mutable std::mutex mutex_;
    std::vector<Write*> waiting_;
    bool leading_ = false;
    std::uint64_t batches_ = 0;
};

}  // namespace backend::sqlite
