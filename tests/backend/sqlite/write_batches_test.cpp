#include "backend/sqlite/write_batches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/sqlite/sqlite_error.h"

namespace backend::sqlite {
namespace {

using backend::testing::TempFolder;

// What the second of three writes gathered into one batch does, and what becomes of the batch.
struct BatchCase {
    const char* name;
    std::function<bool(Database&)> middle;
    // Rows of the batch on the disk afterwards (the batch holds 1, 2 and 3).
    std::set<std::int64_t> committed;
    // The failure each of the three writers sees, empty for none; a part of its message.
    std::vector<std::string> failures;
};

void PrintTo(const BatchCase& batch, std::ostream* out) { *out << batch.name; }

void Insert(Database& database, std::int64_t n) {
    database.Prepare("INSERT INTO notes (n) VALUES (?1)").BindAll(n).Run();
}

const BatchCase kCases[] = {
    {"refused", [](Database& db) { return Insert(db, 2), false; }, {1, 3}, {"", "", ""}},
    {"throws",
     [](Database& db) -> bool {
         Insert(db, 2);
         throw std::runtime_error("the second write broke");
     },
     {1, 3},
     {"", "the second write broke", ""}},
    // A row whose parent is missing passes its statement and fails the commit, as a full disk would.
    {"commit fails",
     [](Database& db) {
         db.Prepare("INSERT INTO children (parent) VALUES (?1)").BindAll(std::int64_t{99}).Run();
         return true;
     },
     {},
     {"FOREIGN KEY", "FOREIGN KEY", "FOREIGN KEY"}},
    // SQLite rolls the whole transaction back on some failures: the first write is gone too.
    {"transaction ended",
     [](Database& db) -> bool {
         Insert(db, 2);
         db.ExecuteScript("ROLLBACK");
         throw SqliteError("disk I/O error", 10);
     },
     {},
     {"disk I/O error", "disk I/O error", "disk I/O error"}},
};

class WriteBatchesTest : public ::testing::TestWithParam<BatchCase> {
protected:
    WriteBatchesTest() {
        database_.ExecuteScript(
            "PRAGMA foreign_keys = ON;"
            "CREATE TABLE notes (n INTEGER PRIMARY KEY);"
            "CREATE TABLE parents (id INTEGER PRIMARY KEY);"
            "CREATE TABLE children (parent INTEGER REFERENCES parents (id) DEFERRABLE INITIALLY DEFERRED);");
    }

    std::set<std::int64_t> Notes() {
        std::set<std::int64_t> notes;
        auto query = database_.Prepare("SELECT n FROM notes");
        while (query.Step()) notes.insert(query.Int(0));
        return notes;
    }

    // Waits (without a deadline of its own: ctest's time-out ends a test that hangs) until `count`
    // writes wait for the batch running now.
    void UntilWaiting(std::size_t count) {
        while (batches_.Waiting() < count) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }

    TempFolder folder_;
    Database database_{folder_.Path() / "batches.sqlite"};
    WriteBatches batches_{database_};
};

// A write holds the batch open while three more arrive, one after another; they then run as one batch
// in the order they came, and only the refused or failed one, or a commit that fails, keeps them off
// the disk.
TEST_P(WriteBatchesTest, WritesWaitingTogetherCommitAsOneBatch) {
    const BatchCase& batch = GetParam();
    std::promise<void> holding;
    std::promise<void> release;
    std::thread holder([&] {
        batches_.Run([&] {
            Insert(database_, 0);
            holding.set_value();
            release.get_future().wait();
            return true;
        });
    });
    holding.get_future().wait();

    std::vector<std::optional<std::string>> seen(3);
    std::vector<std::thread> writers;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::function<bool()> body = [&, i] {
            if (i == 1) return batch.middle(database_);
            Insert(database_, static_cast<std::int64_t>(i + 1));
            return true;
        };
        writers.emplace_back([&, i, body] {
            try {
                batches_.Run(body);
                seen[i] = "";
            } catch (const std::exception& failure) {
                seen[i] = failure.what();
            }
        });
        UntilWaiting(i + 1);
    }
    release.set_value();
    holder.join();
    for (std::thread& writer : writers) writer.join();

    EXPECT_EQ(batches_.Batches(), 2u) << "the three writes did not share one transaction";
    std::set<std::int64_t> expected = batch.committed;
    expected.insert(0);
    EXPECT_EQ(Notes(), expected);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("write " + std::to_string(i + 1));
        ASSERT_TRUE(seen[i].has_value()) << "the write never returned";
        if (batch.failures[i].empty()) {
            EXPECT_EQ(*seen[i], "");
        } else {
            EXPECT_NE(seen[i]->find(batch.failures[i]), std::string::npos) << *seen[i];
        }
    }

    // The connection is usable for the next batch whatever became of this one.
    batches_.Run([&] { return Insert(database_, 10), true; });
    EXPECT_EQ(Notes().count(10), 1u);
}

INSTANTIATE_TEST_SUITE_P(Middle, WriteBatchesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BatchCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace backend::sqlite
