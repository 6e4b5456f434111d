// Any bytes as a localization table: rows or errors, and every error names the file.
#include "fuzz_support.h"
#include "platform/csv_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CsvDocument document = ReadCsv(AsText(data, size), "table.csv");
    for (const std::string& error : document.errors)
        Require(error.rfind("table.csv:", 0) == 0, "a CSV error names its file and line");
    for (const CsvRecord& record : document.records) Require(record.line >= 1, "a row has a line");
    return 0;
}
