#pragma once

#include <string>
#include <string_view>
#include <vector>

// One row of a CSV file with the line it begins on (a quoted field may span lines).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// The sound rows of a CSV file and, for the others, what is wrong with them as "file:line: message".
struct CsvDocument {
    std::vector<CsvRecord> records;
    std::vector<std::string> errors;
};

// Reads CSV text the common way (RFC 4180): fields separated by commas, quoted fields that may hold commas,
// line breaks and doubled quotes. Rows end in CRLF, LF or CR; a line break inside quotes reads as LF. A
// UTF-8 byte-order mark at the start is skipped, and so are empty lines. A row with a stray quote is left
// out and reported; an unclosed quote swallows the rest of the file, so it is reported at the line where it
// opened. `fileName` only names the file in the messages.
CsvDocument ReadCsv(std::string_view text, std::string_view fileName);
