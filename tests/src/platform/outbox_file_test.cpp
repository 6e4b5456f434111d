#include "platform/outbox_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/transaction_id.h"
#include "temporary_data_directory.h"

namespace {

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

    ASSERT_EQ(WriteOutboxFile(file, {save, payout, spend}), "");
    const OutboxFileRead read = ReadOutboxFile(file);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.entries, (std::vector<OutboxEntry>{save, payout, spend}));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));

    ASSERT_EQ(WriteOutboxFile(file, {}), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadOutboxFile(file).error, "") << "no file is no entries, not a fault";
}

TEST(OutboxFileTest, AFileWithAnEntryTheGameCannotSendIsRefusedNamingTheEntry) {
    TemporaryDataDirectory directory;
    std::filesystem::create_directories(directory.Path());
    const std::filesystem::path file = directory.Path() / "outbox.json";
    const std::string good = R"({"playerId":"p","data":{"UserData":"{}"}})";
    struct Case {
        std::string entry;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"data":{"UserData":"{}"}})", "entries[1]: playerId is not a text"},
        {R"({"playerId":"p","data":{"UserData":3}})", "entries[1]: data.UserData is not a text"},
        {R"({"playerId":"p"})", "entries[1]: has neither data nor currency"},
        {R"({"playerId":"p","currency":{"operation":"double","code":"CO","amount":1,"transactionId":"t"}})",
         "entries[1]: currency.operation is neither \"add\" nor \"subtract\""},
        {R"({"playerId":"p","currency":{"operation":"add","code":"CO","amount":0,"transactionId":"t"}})",
         "entries[1]: currency.amount is not a positive whole number"},
        {R"({"playerId":"p","currency":{"operation":"add","code":"CO","amount":1,"transactionId":"a b"}})",
         "entries[1]: currency.transactionId is not a valid transaction id"},
    };
    for (const Case& expected : cases) {
        std::ofstream(file) << R"({"entries":[)" << good << "," << expected.entry << "]}";
        const OutboxFileRead read = ReadOutboxFile(file);
        EXPECT_EQ(read.error, file.string() + ": " + expected.problem) << expected.entry;
        EXPECT_TRUE(read.entries.empty()) << "all or nothing: " << expected.entry;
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
