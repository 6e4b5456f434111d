#include "platform/game_server_connection.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/saturating_math.h"

namespace {

using Json = nlohmann::ordered_json;

// A reply the game cannot read: the field at fault, for the message.
struct UnreadableReply : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A reply that shows the server did something other than the call asked: no try can mend it.
struct RefusedReply : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const Json& Member(const Json& object, const char* name, const std::string& where) {
    if (!object.is_object()) throw UnreadableReply(where + " is not an object");
    const auto found = object.find(name);
    if (found == object.end()) throw UnreadableReply(where + "." + name + " is missing");
    return *found;
}

const Json& Object(const Json& object, const char* name, const std::string& where) {
    const Json& member = Member(object, name, where);
    if (!member.is_object()) throw UnreadableReply(where + "." + name + " is not an object");
    return member;
}

std::string Text(const Json& value, const std::string& where) {
    if (!value.is_string()) throw UnreadableReply(where + " is not a text");
    return value.get<std::string>();
}

int Integer(const Json& value, const std::string& where) {
    if (!value.is_number_integer()) throw UnreadableReply(where + " is not a whole number");
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw UnreadableReply(where + " is out of range");
    return static_cast<int>(number);
}

// A stored balance the game cannot show (the store damaged or tampered with) must not keep the player out:
// it shows at the nearest it can, and the log says so.
int Balance(const Json& value, const std::string& where) {
    if (!value.is_number_integer()) throw UnreadableReply(where + " is not a whole number");
    const auto number = value.get<std::int64_t>();
    const int shown = engine::ClampedToInt(number);
    if (shown != number)
        engine::Log::Warning("The game server's " + where + " of " + std::to_string(number) +
                             " is beyond what the game can show; it shows as " + std::to_string(shown) + ".");
    return shown;
}

// Unix seconds, or a UTC time in ISO 8601 ("2026-12-25T03:00:00Z", with or without fractions).
BackendTime Time(const Json& value, const std::string& where) {
    if (value.is_number()) {
        const double seconds = value.get<double>();
        if (!std::isfinite(seconds)) throw UnreadableReply(where + " is not a time");
        return BackendTime{
            std::chrono::duration_cast<BackendTime::duration>(std::chrono::duration<double>(seconds))};
    }
    const std::string text = Text(value, where);
    std::tm parts{};
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed) != 6)
        throw UnreadableReply(where + " is not a time: \"" + text + "\"");
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    std::size_t at = static_cast<std::size_t>(consumed);
    double fraction = 0.0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            fraction += (text[at] - '0') * scale;
    }
    if (text.substr(at) != "Z" && text.substr(at) != "+00:00")
        throw UnreadableReply(where + " is not a UTC time: \"" + text + "\"");
    const std::time_t seconds = timegm(&parts);
    return std::chrono::system_clock::from_time_t(seconds) +
           std::chrono::duration_cast<BackendTime::duration>(std::chrono::duration<double>(fraction));
}

// `where` and one more step of the path into the reply: "userData.UserData".
std::string Path(const std::string& where, const std::string& key) {
    std::string path = where;
    path += '.';
    path += key;
    return path;
}

engine::OrderedMap<BackendDataRecord> DataRecords(const Json& data, const std::string& where) {
    engine::OrderedMap<BackendDataRecord> records;
    for (const auto& [key, record] : data.items()) {
        const std::string at = Path(where, key);
        records.Set(key, {Text(Member(record, "value", at), at + ".value"),
                          Time(Member(record, "lastUpdated", at), at + ".lastUpdated")});
    }
    return records;
}

engine::OrderedMap<std::string> Texts(const Json& data, const std::string& where) {
    engine::OrderedMap<std::string> texts;
    for (const auto& [key, text] : data.items()) texts.Set(key, Text(text, Path(where, key)));
    return texts;
}

BackendInventory Inventory(const Json& reply) {
    BackendInventory inventory;
    for (const auto& [code, balance] : Object(reply, "virtualCurrency", "reply").items())
        inventory.balances.Set(code, Balance(balance, "virtualCurrency." + code));
    for (const auto& [code, recharge] : Object(reply, "rechargeTimes", "reply").items()) {
        const std::string at = "rechargeTimes." + code;
        BackendCurrencyRecharge converted;
        converted.rechargeMax = Integer(Member(recharge, "rechargeMax", at), at + ".rechargeMax");
        if (const auto seconds = recharge.find("secondsToRecharge"); seconds != recharge.end())
            converted.secondsToRecharge = Integer(*seconds, at + ".secondsToRecharge");
        if (const auto time = recharge.find("rechargeTime"); time != recharge.end() && !time->is_null())
            converted.rechargeTime = Time(*time, at + ".rechargeTime");
        inventory.recharges.Set(code, converted);
    }
    return inventory;
}

Json KeyList(const std::vector<std::string>& keys) {
    Json list = Json::array();
    for (const std::string& key : keys) list.push_back(key);
    return list;
}

bool IsRetryableStatus(int status) {
    return status >= 500 || status == 408 || status == 429 || status == 401;
}

}  // namespace

GameServerConnection::GameServerConnection(GameServerSettings settings)
    : settings_(std::move(settings)), transport_(std::make_unique<GameServerTransport>(settings_)) {}

GameServerConnection::~GameServerConnection() = default;

GameServerTransport::Reply GameServerConnection::Post(const std::string& path, const std::string& body,
                                                      bool asPlayer) {
    return transport_->Post(settings_.url.basePath + path, asPlayer ? "Bearer " + sessionTicket_ : "", body);
}

template <typename T, typename Read>
BackendOutcome<T> GameServerConnection::Call(const std::string& path, const std::string& body, bool asPlayer,
                                             Read read) {
    if (asPlayer && sessionTicket_.empty()) return PromiseError{NotLoggedInMessage};
    GameServerTransport::Reply reply = Post(path, body, asPlayer);
    if (!reply.failure && reply.status == 401 && asPlayer && login_) {
        // The ticket has run out while the game stood open: a fresh one, and the call once more.
        const BackendOutcome<BackendLoginReply> again = Login(*login_);
        if (const PromiseError* failed = std::get_if<PromiseError>(&again)) return *failed;
        reply = Post(path, body, asPlayer);
    }
    if (reply.failure) return *reply.failure;

    Json parsed = Json::parse(reply.body, nullptr, false);
    if (reply.status < 200 || reply.status >= 300) {
        std::string message =
            "The game server answered " + std::to_string(reply.status) + " to " + path + ".";
        if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_object() &&
            parsed["error"].contains("message") && parsed["error"]["message"].is_string())
            message = parsed["error"]["message"].get<std::string>();
        return PromiseError{message, IsRetryableStatus(reply.status)};
    }
    // A reply that cannot be read may be a proxy's page in place of the server's: worth another try. It is
    // never taken for a success, or a save the server does not have would leave the outbox.
    const auto unusable = [&path](const std::string& problem) {
        PromiseError error{"The game server's reply to " + path + " " + problem, true};
        engine::Log::Warning(error.message + " The call counts as failed.");
        return error;
    };
    if (parsed.is_discarded()) return unusable("is not JSON.");
    if (parsed.is_object() && parsed.contains("error"))
        return unusable("is an error under a success status: " + parsed["error"].dump() + ".");
    try {
        return read(parsed);
    } catch (const RefusedReply& fault) {
        return PromiseError{fault.what()};
    } catch (const UnreadableReply& fault) {
        return unusable(std::string("cannot be used: ") + fault.what() + ".");
    } catch (const Json::exception& fault) {
        return unusable(std::string("cannot be used: ") + fault.what());
    }
}

BackendOutcome<BackendLoginReply> GameServerConnection::Login(const BackendLoginRequest& request) {
    const Json body{{"customId", request.customId}, {"createAccount", request.createAccount}};
    std::string ticket;
    BackendOutcome<BackendLoginReply> outcome =
        Call<BackendLoginReply>("/v1/login/custom-id", body.dump(), false, [&ticket](const Json& reply) {
            BackendLoginReply login;
            login.playerId = Text(Member(reply, "playerId", "reply"), "playerId");
            ticket = Text(Member(reply, "sessionTicket", "reply"), "sessionTicket");
            const auto newly = reply.find("newlyCreated");
            login.newlyCreated = newly != reply.end() && newly->is_boolean() && newly->get<bool>();
            login.playerData = DataRecords(Object(reply, "userData", "reply"), "userData");
            login.inventory = Inventory(reply);
            login.titleData = Texts(Object(reply, "titleData", "reply"), "titleData");
            return login;
        });
    if (std::holds_alternative<BackendLoginReply>(outcome)) {
        sessionTicket_ = std::move(ticket);
        login_ = request;
    }
    return outcome;
}

BackendOutcome<engine::OrderedMap<BackendDataRecord>> GameServerConnection::GetPlayerData(
    const std::vector<std::string>& keys) {
    const Json body{{"keys", KeyList(keys)}};
    return Call<engine::OrderedMap<BackendDataRecord>>(
        "/v1/player/data/get", body.dump(), true, [&keys](const Json& reply) {
            engine::OrderedMap<BackendDataRecord> found = DataRecords(Object(reply, "data", "reply"), "data");
            if (keys.empty()) return found;
            // In the order the caller asked for them, as every backend of the game answers.
            engine::OrderedMap<BackendDataRecord> ordered;
            for (const std::string& key : keys)
                if (const BackendDataRecord* record = found.Find(key); record && !ordered.Contains(key))
                    ordered.Set(key, *record);
            return ordered;
        });
}

BackendOutcome<void> GameServerConnection::UpdatePlayerData(const engine::OrderedMap<std::string>& data) {
    Json entries = Json::object();
    for (const auto& [key, text] : data) entries[key] = text;
    const Json body{{"data", entries}};
    return Call<void>("/v1/player/data/update", body.dump(), true, [](const Json& reply) {
        // The server says which version of the player's data the write made; without it nothing shows the
        // write was stored.
        if (Integer(Member(reply, "dataVersion", "reply"), "reply.dataVersion") < 1)
            throw UnreadableReply("reply.dataVersion is not a version a write leaves");
        return std::monostate{};
    });
}

BackendOutcome<engine::OrderedMap<std::string>> GameServerConnection::GetTitleData(
    const std::vector<std::string>& keys) {
    const Json body{{"keys", KeyList(keys)}};
    return Call<engine::OrderedMap<std::string>>(
        "/v1/title/data/get", body.dump(), false, [&keys](const Json& reply) {
            engine::OrderedMap<std::string> found = Texts(Object(reply, "data", "reply"), "data");
            if (keys.empty()) return found;
            engine::OrderedMap<std::string> ordered;
            for (const std::string& key : keys)
                if (const std::string* text = found.Find(key); text && !ordered.Contains(key))
                    ordered.Set(key, *text);
            return ordered;
        });
}

BackendOutcome<BackendInventory> GameServerConnection::GetInventory() {
    return Call<BackendInventory>("/v1/player/inventory/get", "{}", true, Inventory);
}

BackendOutcome<BackendCurrencyChange> GameServerConnection::ChangeCurrency(bool add,
                                                                           const std::string& currencyCode,
                                                                           int amount,
                                                                           const std::string& transactionId) {
    Json body{{"code", currencyCode}, {"amount", amount}};
    if (!transactionId.empty()) body["transactionId"] = transactionId;
    return Call<BackendCurrencyChange>(
        add ? "/v1/player/currency/add" : "/v1/player/currency/subtract", body.dump(), true,
        [&](const Json& reply) {
            BackendCurrencyChange change{Text(Member(reply, "code", "reply"), "reply.code"),
                                         Integer(Member(reply, "balance", "reply"), "reply.balance")};
            if (change.currencyCode != currencyCode)
                throw UnreadableReply("reply.code is \"" + change.currencyCode + "\", not \"" + currencyCode +
                                      "\"");
            if (change.balance < 0) throw UnreadableReply("reply.balance is below zero");
            // A repeated transaction id gets the reply of its first change.
            const std::int64_t asked = add ? amount : -std::int64_t{amount};
            if (const auto made = reply.find("balanceChange");
                made != reply.end() && made->is_number_integer() && made->get<std::int64_t>() != asked)
                throw RefusedReply("The game server refused the change: its transaction id " + transactionId +
                                   " was used before for a change of " +
                                   std::to_string(made->get<std::int64_t>()) + " " + currencyCode + ", not " +
                                   std::to_string(asked) + ".");
            return change;
        });
}
