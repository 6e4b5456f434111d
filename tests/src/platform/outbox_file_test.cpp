#include "platform/outbox_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/json_record.h"
#include "platform/transaction_id.h"
#include "temporary_data_directory.h"

namespace {

std::string ignoredProblem;

TEST(OutboxFileTest, EntriesReadBackAsWrittenAndNoEntriesLeaveNoFile) {
    TemporaryDataDirectory directory;
    const std::filesystem::path file = directory.Path() / "outbox.json";
    OutboxEntry save;
    save.playerId = "p1";
    save.data = {{"UserData", "{\"a\":\"\\u00e9\\n\"}"}, {"ProgressionData", "{}"}};
    OutboxEntry payout;
    payout.kind = OutboxEntry::Kind::AddCurrency;
    payout.playerId = "p1";
    payout.currencyCode = "CO";
    payout.amount = 15;
    payout.transactionId = NewTransactionId();
    OutboxEntry spend = payout;
    spend.kind = OutboxEntry::Kind::SubtractCurrency;
    spend.transactionId = NewTransactionId();

    ASSERT_EQ(WriteOutboxFile(file, {save, payout, spend}), "");
    const OutboxFileRead read = ReadOutboxFile(file);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.entries, (std::vector<OutboxEntry>{save, payout, spend}));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));

    ASSERT_EQ(WriteOutboxFile(file, {}), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadOutboxFile(file).error, "") << "no file is no entries, not a fault";
}

// A bad entry costs only itself: the wins beside it are read and sent.
TEST(OutboxFileTest, AnEntryTheGameCannotSendIsSetAsideNamingItAndTheOthersAreRead) {
    TemporaryDataDirectory directory;
    std::filesystem::create_directories(directory.Path());
    const std::filesystem::path file = directory.Path() / "outbox.json";
    const std::string before = R"({"playerId":"p","data":{"UserData":"{}"}})";
    const std::string after =
        R"({"playerId":"p","currency":{"operation":"add","code":"CO","amount":5,"transactionId":"t1"}})";
    struct Case {
        std::string entry;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"data":{"UserData":"{}"}})", "entries[1]: playerId is not a text"},
        {R"({"playerId":"p","data":{"UserData":3}})", "entries[1]: data.UserData is not a text"},
        {R"({"playerId":"p"})", "entries[1]: has neither data nor currency"},
        {R"({"playerId":"p","data":{"UserData":"{}"},"currency":7})",
         "entries[1]: currency is not an object"},
        {R"({"playerId":"p","currency":{"operation":"double","code":"CO","amount":1,"transactionId":"t"}})",
         "entries[1]: currency.operation is neither \"add\" nor \"subtract\""},
        {R"({"playerId":"p","currency":{"operation":"add","code":"CO","amount":0,"transactionId":"t"}})",
         "entries[1]: currency.amount is not a positive whole number"},
        {R"({"playerId":"p","currency":{"operation":"add","code":"CO","amount":1,"transactionId":"a b"}})",
         "entries[1]: currency.transactionId is not a valid transaction id"},
        {R"([1,2])", "entries[1]: is not an object"},
    };
    for (const Case& expected : cases) {
        std::ofstream(file) << R"({"entries":[)" << before << "," << expected.entry << "," << after << "]}";
        const OutboxFileRead read = ReadOutboxFile(file);
        EXPECT_EQ(read.error, "") << expected.entry;
        ASSERT_EQ(read.setAside.size(), 1u) << expected.entry;
        EXPECT_EQ(read.setAside[0].problem, file.string() + ": " + expected.problem) << expected.entry;
        EXPECT_EQ(engine::ParseJson(read.setAside[0].json, ignoredProblem),
                  engine::ParseJson(expected.entry, ignoredProblem))
            << "kept as it stood: " << expected.entry;
        ASSERT_EQ(read.entries.size(), 2u) << "the entries beside it stay: " << expected.entry;
        EXPECT_EQ(read.entries[0].data.Find("UserData") != nullptr, true);
        EXPECT_EQ(read.entries[1].transactionId, "t1");
    }
}

// Changes no version of the game wrote on its own, read so that none of them is lost or taken twice.
TEST(OutboxFileTest, AnEntryWithBothKindsKeepsBothAndARepeatedTransactionIdIsReadOnceOrSetAside) {
    TemporaryDataDirectory directory;
    std::filesystem::create_directories(directory.Path());
    const std::filesystem::path file = directory.Path() / "outbox.json";
    std::ofstream(file) << R"({"entries":[
        {"playerId":"p","data":{"ProgressionData":"won"},
         "currency":{"operation":"add","code":"CO","amount":15,"transactionId":"t1"}},
        {"playerId":"p","currency":{"operation":"add","code":"CO","amount":15,"transactionId":"t1"}},
        {"playerId":"p","currency":{"operation":"add","code":"CO","amount":99,"transactionId":"t1"}},
        {"playerId":"p","currency":{"operation":"subtract","code":"CO","amount":15,"transactionId":"t1"}},
        {"playerId":"p","currency":{"operation":"add","code":"LV","amount":15,"transactionId":"t1"}}]})";
    const OutboxFileRead read = ReadOutboxFile(file);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(*read.entries[0].data.Find("ProgressionData"), "won");
    EXPECT_EQ(read.entries[1].kind, OutboxEntry::Kind::AddCurrency);
    EXPECT_EQ(read.entries[1].amount, 15);
    ASSERT_EQ(read.setAside.size(), 3u) << "the exact repeat is read once, the three others are clashes";
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(read.setAside[index].problem,
                  file.string() + ": entries[" + std::to_string(index + 2) +
                      "]: repeats the transaction id t1 of entries[0] for another change");
}

// What stands in the outbox's place and cannot be read as one is an error naming it, found at once: never
// an endless read, never a wait for a writer, never the entries of a file past the bound.
TEST(OutboxFileTest, WhatCannotBeOpenedOrIsNotAPlainFileOrIsTooLargeIsAnErrorFoundAtOnce) {
    TemporaryDataDirectory directory;
    std::filesystem::create_directories(directory.Path());
    const std::filesystem::path file = directory.Path() / "outbox.json";
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string problem;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); },
         file.string() + " is a folder, not the file of unsent changes"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         file.string() + " is a FIFO, not the file of unsent changes"},
        {"a device", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         file.string() + " is a device, not the file of unsent changes"},
        {"too large",
         [&] { std::ofstream(file) << R"({"entries":[)" << std::string(MaxOutboxBytes, ' ') << "]}"; },
         file.string() + " is " + std::to_string(MaxOutboxBytes + 14) + " bytes, more than the " +
             std::to_string(MaxOutboxBytes) + " an outbox may hold"},
        {"not an outbox", [&] { std::ofstream(file) << R"({"entries":{}})"; },
         file.string() + ": expected an object with a list of entries"},
    };
    for (const Case& test : cases) {
        std::filesystem::remove_all(file);
        test.make();
        const OutboxFileRead read = ReadOutboxFile(file);
        EXPECT_EQ(read.error, test.problem) << test.name;
        EXPECT_TRUE(read.entries.empty()) << test.name;
    }
    if (::geteuid() != 0) {
        std::filesystem::remove_all(file);
        std::ofstream(file) << R"({"entries":[]})";
        std::filesystem::permissions(file, std::filesystem::perms::none);
        EXPECT_EQ(ReadOutboxFile(file).error, "cannot open " + file.string() + ": Permission denied");
    }
}

TEST(TransactionIdTest, FreshIdsAreValidAndNeverRepeat) {
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = NewTransactionId();
        EXPECT_TRUE(IsValidTransactionId(id)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
    for (const char* bad : {"", "a b", "semi;colon", "ümlaut"})
        EXPECT_FALSE(IsValidTransactionId(bad)) << bad;
    EXPECT_TRUE(IsValidTransactionId(std::string(64, 'a')));
    EXPECT_FALSE(IsValidTransactionId(std::string(65, 'a')));
    EXPECT_TRUE(IsValidTransactionId("A-z_0.9"));
}

}  // namespace
