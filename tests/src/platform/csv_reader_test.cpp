#include "platform/csv_reader.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows FieldsOf(const CsvDocument& document) {
    Rows rows;
    for (const CsvRecord& record : document.records) rows.push_back(record.fields);
    return rows;
}

struct ReadCase {
    const char* name;
    std::string text;
    Rows rows;
};

class CsvReaderReadsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReaderReadsTest, Reads) {
    const CsvDocument document = ReadCsv(GetParam().text, "table.csv");
    EXPECT_EQ(FieldsOf(document), GetParam().rows);
    EXPECT_TRUE(document.errors.empty()) << document.errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Quoting, CsvReaderReadsTest,
    ::testing::Values(
        ReadCase{"Plain", "Key,English\nA,Hello\n", {{"Key", "English"}, {"A", "Hello"}}},
        ReadCase{"NoFinalLineBreak", "A,Hello", {{"A", "Hello"}}},
        ReadCase{"CommaInsideQuotes", "A,\"Hello, you\"\n", {{"A", "Hello, you"}}},
        ReadCase{"DoubledQuotes", "A,\"Say \"\"hi\"\"\"\n", {{"A", "Say \"hi\""}}},
        ReadCase{"LineBreaksInsideQuotesReadAsLf",
                 "A,\"one\r\ntwo\nthree\"\r\nB,x\r\n",
                 {{"A", "one\ntwo\nthree"}, {"B", "x"}}},
        ReadCase{"EmptyQuotedAndUnquotedFields", "A,\"\",\nB,,\"\"", {{"A", "", ""}, {"B", "", ""}}},
        ReadCase{"CarriageReturnsEndRows", "A,1\rB,2\r\n\r\nC,3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        ReadCase{"EmptyLinesSkipped", "\n\nA,1\n\n\nB,2\n\n", {{"A", "1"}, {"B", "2"}}},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}},
        ReadCase{"AccentsKeptAsTheyAre", "A,\"¡Sí, señor!\"\n", {{"A", "¡Sí, señor!"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReaderTest, ARecordIsNumberedByTheLineItBeginsOn) {
    const CsvDocument document = ReadCsv("Key,English\n\nA,\"two\nlines\"\nB,x\n", "table.csv");
    ASSERT_EQ(document.records.size(), 3u);
    EXPECT_EQ(document.records[0].line, 1);
    EXPECT_EQ(document.records[1].line, 3);
    EXPECT_EQ(document.records[2].line, 5);
}

struct FaultCase {
    const char* name;
    std::string text;
    Rows rows;
    std::string error;
};

class CsvReaderFaultsTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CsvReaderFaultsTest, ReportsTheFileAndLineAndKeepsTheSoundRows) {
    const CsvDocument document = ReadCsv(GetParam().text, "Localization/Texts.csv");
    EXPECT_EQ(FieldsOf(document), GetParam().rows);
    EXPECT_EQ(document.errors, std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, CsvReaderFaultsTest,
    ::testing::Values(
        FaultCase{"UnclosedQuote",
                  "A,1\nB,\"never\nclosed\nC,3\n",
                  {{"A", "1"}},
                  "Localization/Texts.csv:2: a quoted field is never closed"},
        FaultCase{"QuoteInsideUnquotedField",
                  "A,1\nB,say \"hi\"\nC,3\n",
                  {{"A", "1"}, {"C", "3"}},
                  "Localization/Texts.csv:2: a quote inside an unquoted field; quote the whole field"},
        FaultCase{"TextAfterClosingQuote",
                  "A,\"multi\nline\" tail,x\nC,3\n",
                  {{"C", "3"}},
                  "Localization/Texts.csv:2: text after the closing quote of a field"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
