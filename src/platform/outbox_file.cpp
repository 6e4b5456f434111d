#include "platform/outbox_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/json_record.h"
#include "platform/transaction_id.h"

namespace {

using engine::Json;

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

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

// The changes of one entry (a write of data, a currency change, or both), or why it cannot be one
// (`where` names it).
std::optional<std::vector<OutboxEntry>> FromJson(const Json& json, const std::string& where,
                                                 std::string& error) {
    const auto fail = [&](const std::string& problem) {
        error = where + ": " + problem;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("is not an object");
    OutboxEntry entry;
    if (!json.contains("playerId") || !json["playerId"].is_string()) return fail("playerId is not a text");
    entry.playerId = json["playerId"].get<std::string>();
    std::vector<OutboxEntry> changes;
    if (json.contains("data")) {
        const Json& data = json["data"];
        if (!data.is_object() || data.empty()) return fail("data is not an object of texts");
        OutboxEntry save = entry;
        for (const auto& [key, text] : data.items()) {
            if (!text.is_string()) return fail("data." + key + " is not a text");
            save.data.Set(key, text.get<std::string>());
        }
        changes.push_back(std::move(save));
        if (!json.contains("currency")) return changes;
    }
    if (!json.contains("currency") || !json["currency"].is_object())
        return fail(changes.empty() ? "has neither data nor currency" : "currency is not an object");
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
    changes.push_back(std::move(entry));
    return changes;
}

const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// The whole text of `file`, at most `limit` bytes of it; false with `error` set when that cannot be had.
// A missing file reads as empty with no error.
bool ReadBounded(const std::filesystem::path& file, std::size_t limit, std::string& text, std::string& error,
                 bool& missing) {
    missing = false;
    // Non-blocking, so that a FIFO in the file's place cannot hold the start until a writer comes.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return true;
        }
        error = SystemError("cannot open", file);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = SystemError("cannot read", file);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = file.string() + " is " + KindOfFile(status.st_mode) + ", not the file of unsent changes";
        ::close(fd);
        return false;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        error = file.string() + " is " + std::to_string(status.st_size) + " bytes, more than the " +
                std::to_string(limit) + " an outbox may hold";
        ::close(fd);
        return false;
    }
    text.clear();
    char buffer[1u << 16u];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemError("cannot read", file);
            break;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file still growing while it is read.
        if (text.size() > limit) {
            error =
                file.string() + " is more than the " + std::to_string(limit) + " bytes an outbox may hold";
            break;
        }
    }
    ::close(fd);
    return error.empty();
}

bool SameChange(const OutboxEntry& a, const OutboxEntry& b) {
    return a.kind == b.kind && a.currencyCode == b.currencyCode && a.amount == b.amount &&
           a.playerId == b.playerId;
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
    std::string text;
    bool missing = false;
    if (!ReadBounded(file, MaxOutboxBytes, text, read.error, missing) || missing) return read;
    std::string problem;
    const std::optional<Json> json = engine::ParseJson(text, problem);
    if (!json) {
        read.error = file.string() + ": " + problem;
        return read;
    }
    if (!json->is_object() || !json->contains("entries") || !(*json)["entries"].is_array()) {
        read.error = file.string() + ": expected an object with a list of entries";
        return read;
    }
    const Json& entries = (*json)["entries"];
    // Where each transaction id was first met, to tell a repeat of a change from a clash of ids.
    std::map<std::string, std::pair<std::size_t, std::size_t>> transactions;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string where = file.string() + ": entries[" + std::to_string(index) + "]";
        std::string error;
        std::optional<std::vector<OutboxEntry>> changes = FromJson(entries[index], where, error);
        if (changes) {
            for (const OutboxEntry& change : *changes) {
                if (change.kind == OutboxEntry::Kind::PlayerData) continue;
                const auto earlier = transactions.find(change.transactionId);
                if (earlier != transactions.end() &&
                    !SameChange(read.entries[earlier->second.second], change))
                    error = where + ": repeats the transaction id " + change.transactionId + " of entries[" +
                            std::to_string(earlier->second.first) + "] for another change";
            }
        }
        if (!error.empty()) {
            read.setAside.push_back({entries[index].dump(), error});
            continue;
        }
        if (read.entries.size() + changes->size() > MaxOutboxEntries) {
            read.setAside.push_back(
                {entries[index].dump(),
                 where + ": is past the bound of " + std::to_string(MaxOutboxEntries) + " changes"});
            continue;
        }
        for (OutboxEntry& change : *changes) {
            if (change.kind != OutboxEntry::Kind::PlayerData) {
                if (transactions.contains(change.transactionId)) continue;
                transactions[change.transactionId] = {index, read.entries.size()};
            }
            read.entries.push_back(std::move(change));
        }
    }
    return read;
}

namespace {

// Moves `from` to the first free name of `file`.damaged, `file`.damaged-2, …: an earlier one is never
// overwritten.
std::filesystem::path MoveTo(const std::filesystem::path& from, const std::filesystem::path& file) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::filesystem::path aside =
            file.string() + ".damaged" + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        std::error_code code;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, code))) continue;
        std::filesystem::rename(from, aside, code);
        return code ? std::filesystem::path() : aside;
    }
    return {};
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file) { return MoveTo(file, file); }

std::filesystem::path KeepSetAside(const std::filesystem::path& file,
                                   const std::vector<OutboxFileRead::SetAside>& setAside) {
    Json list = Json::array();
    for (const OutboxFileRead::SetAside& entry : setAside) {
        std::string ignored;
        list.push_back(engine::ParseJson(entry.json, ignored).value_or(Json(entry.json)));
    }
    const std::filesystem::path partial = file.string() + ".set-aside";
    if (!WriteSynced(partial, engine::WriteJson(Json{{"entries", list}}) + "\n").empty()) return {};
    return MoveTo(partial, file);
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
