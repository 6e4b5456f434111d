#include "platform/outbox_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/json_record.h"
#include "platform/transaction_id.h"

namespace {

using engine::Json;

Json ToJson(const OutboxEntry& entry) {
    Json json{{"playerId", entry.playerId}};
    if (entry.kind == OutboxEntry::Kind::PlayerData) {
        Json data = Json::object();
        for (const auto& [key, text] : entry.data) data[key] = text;
        json["data"] = data;
    } else {
        json["currency"] = {{"operation", entry.kind == OutboxEntry::Kind::AddCurrency ? "add" : "subtract"},
                            {"code", entry.currencyCode},
                            {"amount", entry.amount},
                            {"transactionId", entry.transactionId}};
    }
    return json;
}

// The entry, or why it cannot be one (`where` names it).
std::optional<OutboxEntry> FromJson(const Json& json, const std::string& where, std::string& error) {
    const auto fail = [&](const std::string& problem) {
        error = where + ": " + problem;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("is not an object");
    OutboxEntry entry;
    if (!json.contains("playerId") || !json["playerId"].is_string()) return fail("playerId is not a text");
    entry.playerId = json["playerId"].get<std::string>();
    if (json.contains("data")) {
        const Json& data = json["data"];
        if (!data.is_object() || data.empty()) return fail("data is not an object of texts");
        for (const auto& [key, text] : data.items()) {
            if (!text.is_string()) return fail("data." + key + " is not a text");
            entry.data.Set(key, text.get<std::string>());
        }
        return entry;
    }
    if (!json.contains("currency") || !json["currency"].is_object())
        return fail("has neither data nor currency");
    const Json& currency = json["currency"];
    const Json operation = currency.value("operation", Json());
    if (operation == "add")
        entry.kind = OutboxEntry::Kind::AddCurrency;
    else if (operation == "subtract")
        entry.kind = OutboxEntry::Kind::SubtractCurrency;
    else
        return fail("currency.operation is neither \"add\" nor \"subtract\"");
    if (!currency.contains("code") || !currency["code"].is_string())
        return fail("currency.code is not a text");
    entry.currencyCode = currency["code"].get<std::string>();
    if (!currency.contains("amount") || !currency["amount"].is_number_integer() ||
        currency["amount"].get<std::int64_t>() < 1 || currency["amount"].get<std::int64_t>() > INT32_MAX)
        return fail("currency.amount is not a positive whole number");
    entry.amount = currency["amount"].get<int>();
    if (!currency.contains("transactionId") || !currency["transactionId"].is_string() ||
        !IsValidTransactionId(currency["transactionId"].get<std::string>()))
        return fail("currency.transactionId is not a valid transaction id");
    entry.transactionId = currency["transactionId"].get<std::string>();
    return entry;
}

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `text` to a new file and syncs it; the error, or an empty text.
std::string WriteSynced(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return SystemError("cannot create", path);
    std::string error;
    for (std::size_t written = 0; written < text.size() && error.empty();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = SystemError("cannot write", path);
        else
            written += static_cast<std::size_t>(n);
    }
    if (error.empty() && ::fsync(fd) != 0) error = SystemError("cannot sync", path);
    if (::close(fd) != 0 && error.empty()) error = SystemError("cannot close", path);
    return error;
}

// A rename or an unlink lasts through a power cut only once the folder itself is synced.
std::string SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError("cannot open the folder", folder);
    std::string error;
    if (::fsync(fd) != 0) error = SystemError("cannot sync the folder", folder);
    ::close(fd);
    return error;
}

}  // namespace

OutboxFileRead ReadOutboxFile(const std::filesystem::path& file) {
    OutboxFileRead read;
    std::ifstream in(file, std::ios::binary);
    if (!in) return read;
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    const std::optional<Json> json = engine::ParseJson(text.str(), problem);
    if (!json) {
        read.error = file.string() + ": " + problem;
        return read;
    }
    if (!json->is_object() || !json->contains("entries") || !(*json)["entries"].is_array()) {
        read.error = file.string() + ": expected an object with a list of entries";
        return read;
    }
    const Json& entries = (*json)["entries"];
    for (std::size_t index = 0; index < entries.size(); ++index) {
        std::string error;
        std::optional<OutboxEntry> entry =
            FromJson(entries[index], file.string() + ": entries[" + std::to_string(index) + "]", error);
        if (!entry) {
            read.entries.clear();
            read.error = error;
            return read;
        }
        read.entries.push_back(std::move(*entry));
    }
    return read;
}

std::string WriteOutboxFile(const std::filesystem::path& file, const std::vector<OutboxEntry>& entries) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code code;
    if (entries.empty()) {
        if (!std::filesystem::remove(file, code) && code)
            return "cannot remove " + file.string() + ": " + code.message();
        return SyncFolder(folder);
    }
    std::filesystem::create_directories(folder, code);
    if (code) return "cannot create the folder " + folder.string() + ": " + code.message();
    Json list = Json::array();
    for (const OutboxEntry& entry : entries) list.push_back(ToJson(entry));
    const std::filesystem::path partial = file.string() + ".partial";
    if (std::string error = WriteSynced(partial, engine::WriteJson(Json{{"entries", list}}) + "\n");
        !error.empty())
        return error;
    std::filesystem::rename(partial, file, code);
    if (code) return "cannot replace " + file.string() + ": " + code.message();
    return SyncFolder(folder);
}
