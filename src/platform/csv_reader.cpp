#include "platform/csv_reader.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

class CsvParser {
public:
    CsvParser(std::string_view text, std::string_view fileName) : text(text), fileName(fileName) {
        if (this->text.starts_with(byteOrderMark)) this->text.remove_prefix(byteOrderMark.size());
    }

    CsvDocument Parse() {
        while (!AtEnd()) {
            if (AtLineBreak()) {
                SkipLineBreak();
                continue;
            }
            if (!ParseRecord()) break;
        }
        return std::move(document);
    }

private:
    bool AtEnd() const { return position >= text.size(); }
    bool AtLineBreak() const { return !AtEnd() && (text[position] == '\n' || text[position] == '\r'); }

    void SkipLineBreak() {
        if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') ++position;
        ++position;
        ++line;
    }

    void Fault(int faultLine, std::string_view message) {
        if (!fault.empty()) return;
        fault = std::string(fileName) + ":" + std::to_string(faultLine) + ": " + std::string(message);
    }

    // False when the file ended inside a quoted field: nothing after it can be read.
    bool ParseRecord() {
        CsvRecord record{line, {}};
        fault.clear();
        while (true) {
            std::string field;
            if (!AtEnd() && text[position] == '"') {
                if (!ParseQuotedField(field)) return false;
            } else {
                ParseUnquotedField(field);
            }
            record.fields.push_back(std::move(field));
            if (!AtEnd() && text[position] == ',') {
                ++position;
                continue;
            }
            if (!AtEnd()) SkipLineBreak();
            break;
        }
        if (fault.empty())
            document.records.push_back(std::move(record));
        else
            document.errors.push_back(fault);
        return true;
    }

    void ParseUnquotedField(std::string& field) {
        while (!AtEnd() && text[position] != ',' && !AtLineBreak()) {
            if (text[position] == '"') Fault(line, "a quote inside an unquoted field; quote the whole field");
            field += text[position++];
        }
    }

    bool ParseQuotedField(std::string& field) {
        const int openedOn = line;
        ++position;
        while (true) {
            if (AtEnd()) {
                document.errors.push_back(std::string(fileName) + ":" + std::to_string(openedOn) +
                                          ": a quoted field is never closed");
                return false;
            }
            const char c = text[position];
            if (c == '"') {
                if (position + 1 < text.size() && text[position + 1] == '"') {
                    field += '"';
                    position += 2;
                    continue;
                }
                ++position;
                break;
            }
            if (AtLineBreak()) {
                SkipLineBreak();
                field += '\n';
                continue;
            }
            field += c;
            ++position;
        }
        if (!AtEnd() && text[position] != ',' && !AtLineBreak()) {
            Fault(line, "text after the closing quote of a field");
            ParseUnquotedField(field);
        }
        return true;
    }

    std::string_view text;
    std::string_view fileName;
    std::size_t position = 0;
    int line = 1;
    std::string fault;
    CsvDocument document;
};

}  // namespace

CsvDocument ReadCsv(std::string_view text, std::string_view fileName) {
    return CsvParser(text, fileName).Parse();
}
