#include "engine/core/json_record.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace engine {
namespace detail {

std::string DescribeJsonValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return value.type_name();
    }
}

}  // namespace detail

namespace {

// Builds the document as the library's own reader does, and keeps the path of the value being read, so
// that a fault the reader meets inside a value (a number too large for a double) can name its field.
class PathTrackingSax {
public:
    explicit PathTrackingSax(Json& root) : builder_(root, false) {}

    bool null() { return Value() && builder_.null(); }
    bool boolean(bool value) { return Value() && builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Value() && builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value() && builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Value() && builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Value() && builder_.string(value); }
    bool binary(Json::binary_t& value) { return Value() && builder_.binary(value); }
    bool start_object(std::size_t size) {
        if (!Value()) return false;
        frames_.push_back({false, {}, 0});
        return builder_.start_object(size);
    }
    bool key(Json::string_t& name) {
        frames_.back().key = name;
        return builder_.key(name);
    }
    bool end_object() {
        frames_.pop_back();
        return builder_.end_object();
    }
    bool start_array(std::size_t size) {
        if (!Value()) return false;
        frames_.push_back({true, {}, 0});
        return builder_.start_array(size);
    }
    bool end_array() {
        frames_.pop_back();
        return builder_.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t byte, const std::string& token, const Exception& failure) {
        const bool outOfRange = std::is_same_v<Exception, nlohmann::detail::out_of_range>;
        // The number at fault never reached its array, so it takes the array's next index here.
        if (outOfRange) Value();
        fault_ = JsonParseError{};
        fault_->byte = byte;
        fault_->path = Path();
        const std::string_view what = failure.what();
        // Keep the reader's own words ("parse error at line 1, column 9: ...") without the library's tag.
        const auto tagEnd = what.find("] ");
        const std::string words(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
        if (outOfRange)
            fault_->message = (fault_->path.empty() ? std::string("the text") : fault_->path) +
                              ": the number " + token + " is out of range";
        else
            fault_->message = words;
        return builder_.parse_error(byte, token, failure);
    }

    const std::optional<JsonParseError>& Fault() const { return fault_; }

private:
    struct Frame {
        bool isArray;
        std::string key;
        std::size_t nextIndex;
    };

    // Every value inside an array takes the array's next index.
    bool Value() {
        if (!frames_.empty() && frames_.back().isArray) {
            frames_.back().key = "[" + std::to_string(frames_.back().nextIndex) + "]";
            ++frames_.back().nextIndex;
        }
        return true;
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.key.empty()) continue;
            if (!frame.isArray && !path.empty()) path += '.';
            path += frame.key;
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    std::vector<Frame> frames_;
    std::optional<JsonParseError> fault_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonParseError& error) {
    error = {};
    const bool blank =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        error.message = "the text is empty";
        return std::nullopt;
    }
    Json root;
    PathTrackingSax sax(root);
    const bool read = Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false);
    if (!read || root.is_discarded()) {
        if (sax.Fault())
            error = *sax.Fault();
        else
            error.message = "the text cannot be read as JSON";
        return std::nullopt;
    }
    return root;
}

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    JsonParseError fault;
    std::optional<Json> json = ParseJson(text, fault);
    if (!json) error = std::move(fault.message);
    return json;
}

std::string WriteJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
