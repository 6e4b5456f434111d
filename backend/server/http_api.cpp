#include "backend/server/http_api.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <optional>

#include "backend/server/api_error.h"

namespace backend::server {

namespace {

using nlohmann::json;
using SteadyTime = std::chrono::steady_clock::time_point;

// When the request this thread is serving began; each request runs on one thread of the server.
thread_local std::optional<SteadyTime> requestStart;

std::string IsoTime(TimePoint time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Control bytes out of the log, so one request stays one line.
std::string ForLog(std::string_view text) {
    std::string clean;
    for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        clean += (byte < 0x20 || byte == 0x7F) ? '?' : text[i];
    }
    return clean;
}

void Send(httplib::Response& response, int status, const json& body) {
    response.status = status;
    // Stored texts are handed back as they were written; the replacement only guards a text that an
    // embedded backend wrote without the server's UTF-8 check.
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void SendError(httplib::Response& response, const ApiError& error) {
    Send(response, error.status, json{{"error", {{"code", error.code}, {"message", error.message}}}});
}

json PlayerDataJson(const PlayerDataMap& data) {
    json out = json::object();
    for (const auto& [key, record] : data) {
        out[key] = {{"value", record.value}, {"lastUpdated", IsoTime(record.lastUpdated)}};
    }
    return out;
}

json BalancesJson(const Inventory& inventory) {
    json out = json::object();
    for (const auto& [code, balance] : inventory.balances) out[code] = balance;
    return out;
}

json RechargesJson(const Inventory& inventory) {
    json out = json::object();
    for (const auto& [code, recharge] : inventory.recharges) {
        out[code] = {{"secondsToRecharge", recharge.secondsToRecharge},
                     {"rechargeTime",
                      recharge.nextRechargeTime ? json(IsoTime(*recharge.nextRechargeTime)) : json(nullptr)},
                     {"rechargeMax", recharge.rechargeMax}};
    }
    return out;
}

json ChangeJson(const CurrencyChange& change) {
    return {{"code", change.code}, {"balance", change.balance}, {"balanceChange", change.balanceChange}};
}

template <class T>
T ValueOrThrow(Result<T>&& result) {
    if (!result) throw FromCoreError(result.GetError());
    return std::move(result).Value();
}

}  // namespace

HttpApi::HttpApi(GameBackendCore& core, const SessionTickets& tickets, const Clock& clock,
                 RequestLimits limits, std::int64_t maxAmount, LogLine log)
    : core_(core),
      tickets_(tickets),
      clock_(clock),
      limits_(limits),
      maxAmount_(maxAmount),
      log_(std::move(log)) {}

void HttpApi::Install(httplib::Server& server) {
    // httplib refuses longer bodies itself before reading them; a body just over the limit still comes
    // in, so the refusal is the API's own JSON error.
    server.set_payload_max_length(limits_.maxBodyBytes * 2);
    // A reply goes out in more than one write; without this, the second waits for the client's delayed
    // acknowledgement of the first (some 40 ms on Linux).
    server.set_tcp_nodelay(true);

    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        const auto now = std::chrono::steady_clock::now();
        const double milliseconds =
            requestStart ? std::chrono::duration<double, std::milli>(now - *requestStart).count() : 0.0;
        requestStart.reset();
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", milliseconds);
        const auto wallClock =
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
        log_(IsoTime(wallClock) + " " + request.method + " " + ForLog(request.path) + " " +
             std::to_string(response.status) + " " + time + " ms");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 404) {
            SendError(response, {404, "NotFound", "There is no such call."});
        } else if (response.status == 413) {
            // A body far over the limit, refused before it was read: the same answer as one just over.
            SendError(response, {400, "BodyTooLarge", "The request body is too large."});
        } else {
            SendError(response, {response.status, "BadRequest", "The request cannot be served."});
        }
    });

    server.Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
        Send(response, 200, json{{"status", "ok"}});
    });

    // A route: the body parsed, the handler's reply or error sent. Player routes check the ticket first.
    const auto route = [this, &server](const char* path, bool needsTicket,
                                       const std::function<json(const json&, const std::string&)>& handler) {
        server.Post(
            path, [this, needsTicket, handler](const httplib::Request& request, httplib::Response& response) {
                try {
                    std::string playerId;
                    if (needsTicket) {
                        const std::string header = request.get_header_value("Authorization");
                        constexpr std::string_view kBearer = "Bearer ";
                        if (header.compare(0, kBearer.size(), kBearer) != 0) throw Unauthorized();
                        auto verified =
                            tickets_.Verify(std::string_view(header).substr(kBearer.size()), clock_.Now());
                        if (!verified) throw Unauthorized();
                        playerId = std::move(*verified);
                    }
                    const json body = ParseBody(request.body, limits_);
                    Send(response, 200, handler(body, playerId));
                } catch (const ApiError& error) {
                    if (!error.logDetail.empty()) log_("store failure: " + error.logDetail);
                    SendError(response, error);
                } catch (const std::exception& failure) {
                    log_(std::string("internal failure: ") + failure.what());
                    SendError(response, {500, "InternalError", "The server failed; try again later."});
                }
            });
    };

    route("/v1/login/custom-id", false, [this](const json& body, const std::string&) {
        const std::string customId = TextField(body, "customId");
        const bool createAccount = OptionalBoolField(body, "createAccount", false);
        const LoginReply reply = ValueOrThrow(core_.LoginWithCustomId(customId, createAccount));
        return json{{"playerId", reply.playerId},
                    {"sessionTicket", tickets_.Issue(reply.playerId, clock_.Now())},
                    {"newlyCreated", reply.newlyCreated},
                    {"userData", PlayerDataJson(reply.playerData)},
                    {"virtualCurrency", BalancesJson(reply.inventory)},
                    {"rechargeTimes", RechargesJson(reply.inventory)},
                    {"titleData", reply.titleData}};
    });

    route("/v1/player/data/get", true, [this](const json& body, const std::string& playerId) {
        const std::vector<std::string> keys = KeysField(body, "keys", limits_);
        return json{{"data", PlayerDataJson(ValueOrThrow(core_.GetPlayerData(playerId, keys)))}};
    });

    route("/v1/player/data/update", true, [this](const json& body, const std::string& playerId) {
        const auto data = DataField(body, "data", limits_);
        const std::int64_t dataVersion = ValueOrThrow(core_.UpdatePlayerData(playerId, data));
        return json{{"dataVersion", dataVersion}};
    });

    route("/v1/title/data/get", false, [this](const json& body, const std::string&) {
        const std::vector<std::string> keys = KeysField(body, "keys", limits_);
        return json{{"data", ValueOrThrow(core_.GetTitleData(keys))}};
    });

    route("/v1/player/inventory/get", true, [this](const json&, const std::string& playerId) {
        const Inventory inventory = ValueOrThrow(core_.GetInventory(playerId));
        return json{{"virtualCurrency", BalancesJson(inventory)},
                    {"rechargeTimes", RechargesJson(inventory)}};
    });

    for (const bool subtract : {false, true}) {
        route(subtract ? "/v1/player/currency/subtract" : "/v1/player/currency/add", true,
              [this, subtract](const json& body, const std::string& playerId) {
                  const std::string code = TextField(body, "code");
                  const std::int64_t amount = AmountField(body, "amount", maxAmount_);
                  const std::string transactionId = OptionalTextField(body, "transactionId").value_or("");
                  if (body.contains("transactionId") && transactionId.empty()) {
                      throw BadRequest("InvalidTransactionId", "The transaction id must not be empty.");
                  }
                  auto change = subtract ? core_.SubtractCurrency(playerId, code, amount, transactionId)
                                         : core_.AddCurrency(playerId, code, amount, transactionId);
                  return ChangeJson(ValueOrThrow(std::move(change)));
              });
    }
}

}  // namespace backend::server
