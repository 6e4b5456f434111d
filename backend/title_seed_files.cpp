#include "backend/title_seed_files.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/errors.h"

namespace backend {

namespace {

using nlohmann::json;

constexpr const char* kCurrenciesFile = "currencies.json";
constexpr const char* kTitleDataFolder = "TitleData";

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(const std::string& text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// Builds a document and keeps the path of the value being read, so that a number too large for a double
// is reported with its field instead of escaping as an exception.
class FieldPathSax {
public:
    explicit FieldPathSax(json& root) : builder_(root, false) {}

    bool null() { return Value() && builder_.null(); }
    bool boolean(bool value) { return Value() && builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Value() && builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Value() && builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Value() && builder_.number_float(value, text);
    }
    bool string(json::string_t& value) { return Value() && builder_.string(value); }
    bool binary(json::binary_t& value) { return Value() && builder_.binary(value); }
    bool start_object(std::size_t size) {
        Value();
        path_.push_back({false, {}, 0});
        return builder_.start_object(size);
    }
    bool key(json::string_t& name) {
        path_.back().step = "." + name;
        return builder_.key(name);
    }
    bool end_object() {
        path_.pop_back();
        return builder_.end_object();
    }
    bool start_array(std::size_t size) {
        Value();
        path_.push_back({true, {}, 0});
        return builder_.start_array(size);
    }
    bool end_array() {
        path_.pop_back();
        return builder_.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t byte, const std::string& token, const Exception& failure) {
        if (std::is_same_v<Exception, nlohmann::detail::out_of_range>) {
            Value();  // the number at fault never reached its array
            std::string field;
            for (const Step& step : path_) field += step.step;
            if (!field.empty() && field.front() == '.') field.erase(0, 1);
            message_ = (field.empty() ? std::string("the text") : field) + ": the number " + token +
                       " is out of range";
        } else {
            message_ = std::string("is not valid JSON: ") + failure.what();
        }
        return builder_.parse_error(byte, token, failure);
    }

    const std::string& Message() const { return message_; }

private:
    struct Step {
        bool inArray;
        std::string step;
        std::size_t nextIndex;
    };

    bool Value() {
        if (!path_.empty() && path_.back().inArray)
            path_.back().step = "[" + std::to_string(path_.back().nextIndex++) + "]";
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    std::vector<Step> path_;
    std::string message_;
};

// `text` as one JSON document; a failure names the file and, from the parser, the line and column, or the
// field whose number is out of range.
Result<json> ParseText(const std::string& text, const std::filesystem::path& file) {
    json root;
    FieldPathSax sax(root);
    const bool read = json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false);
    if (!read || root.is_discarded()) {
        const std::string message = sax.Message().empty() ? "is not valid JSON" : sax.Message();
        return InvalidTitleSeedError(file.string(), message);
    }
    return root;
}

std::optional<std::string> UnknownField(const json& object, std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
        const std::string& name = item.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* field) { return name == field; }))
            return name;
    }
    return std::nullopt;
}

// The integer at `object[name]`, or the message saying why there is none.
Result<std::int64_t> IntegerField(const json& object, const char* name, const std::string& where) {
    const auto field = object.find(name);
    if (field == object.end()) return InvalidTitleSeedError(where, std::string(name) + " is missing");
    const bool tooLarge =
        field->is_number_unsigned() && field->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
    if (!field->is_number_integer() || tooLarge) {
        return InvalidTitleSeedError(where, std::string(name) + " must be a whole number");
    }
    return field->get<std::int64_t>();
}

Result<CurrencyDefinition> CurrencyFromJson(const json& entry, const std::string& where) {
    if (!entry.is_object()) return InvalidTitleSeedError(where, "must be an object");
    if (auto unknown = UnknownField(entry, {"code", "initialBalance", "recharge"})) {
        return InvalidTitleSeedError(where, "unknown field " + QuotedForMessage(*unknown));
    }
    CurrencyDefinition currency;
    const auto code = entry.find("code");
    if (code == entry.end() || !code->is_string()) return InvalidTitleSeedError(where, "code must be a text");
    currency.code = code->get<std::string>();

    auto initialBalance = IntegerField(entry, "initialBalance", where);
    if (!initialBalance) return initialBalance.GetError();
    currency.initialBalance = initialBalance.Value();

    if (const auto recharge = entry.find("recharge"); recharge != entry.end()) {
        const std::string rechargeWhere = where + ".recharge";
        if (!recharge->is_object()) return InvalidTitleSeedError(rechargeWhere, "must be an object");
        if (auto unknown = UnknownField(*recharge, {"intervalSeconds", "max"})) {
            return InvalidTitleSeedError(rechargeWhere, "unknown field " + QuotedForMessage(*unknown));
        }
        auto interval = IntegerField(*recharge, "intervalSeconds", rechargeWhere);
        if (!interval) return interval.GetError();
        auto max = IntegerField(*recharge, "max", rechargeWhere);
        if (!max) return max.GetError();
        currency.recharge = RechargeRule{std::chrono::seconds{interval.Value()}, max.Value()};
    }
    return currency;
}

Result<std::vector<CurrencyDefinition>> LoadCurrencies(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) return InvalidTitleSeedError(file.string(), "cannot be read");
    auto document = ParseText(*text, file);
    if (!document) return document.GetError();
    const json& root = document.Value();
    const std::string where = file.string();
    if (!root.is_object()) return InvalidTitleSeedError(where, "must hold one object");
    if (auto unknown = UnknownField(root, {"currencies"})) {
        return InvalidTitleSeedError(where, "unknown field " + QuotedForMessage(*unknown));
    }
    const auto list = root.find("currencies");
    if (list == root.end() || !list->is_array())
        return InvalidTitleSeedError(where, "currencies must be an array");

    std::vector<CurrencyDefinition> currencies;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto currency = CurrencyFromJson((*list)[i], where + ": currencies[" + std::to_string(i) + "]");
        if (!currency) return currency.GetError();
        currencies.push_back(std::move(currency).Value());
    }
    return currencies;
}

Result<TitleDataMap> LoadTitleData(const std::filesystem::path& folder) {
    TitleDataMap titleData;
    try {
        if (!std::filesystem::is_directory(folder)) return titleData;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const auto text = ReadFile(entry.path());
            if (!text) return InvalidTitleSeedError(entry.path().string(), "cannot be read");
            if (auto parsed = ParseText(*text, entry.path()); !parsed) return parsed.GetError();
            titleData[entry.path().stem().string()] = Trimmed(*text);
        }
    } catch (const std::filesystem::filesystem_error& failure) {
        return InvalidTitleSeedError(folder.string(), std::string("cannot be listed: ") + failure.what());
    }
    return titleData;
}

}  // namespace

Result<TitleSeed> LoadTitleSeed(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return InvalidTitleSeedError(folder.string(), "is not a folder");
    TitleSeed seed;
    auto currencies = LoadCurrencies(folder / kCurrenciesFile);
    if (!currencies) return currencies.GetError();
    seed.currencies = std::move(currencies).Value();
    auto titleData = LoadTitleData(folder / kTitleDataFolder);
    if (!titleData) return titleData.GetError();
    seed.titleData = std::move(titleData).Value();
    return seed;
}

Result<SeedReport> SeedTitleFromFolder(GameBackendCore& core, const std::filesystem::path& folder) {
    auto seed = LoadTitleSeed(folder);
    if (!seed) return seed.GetError();
    auto report = core.SeedTitle(seed.Value());
    // The core names the currency or key at fault; add where it came from.
    if (!report && report.GetError().code == ErrorCode::InvalidTitleSeed) {
        return InvalidTitleSeedError(folder.string(), report.GetError().message);
    }
    return report;
}

}  // namespace backend
