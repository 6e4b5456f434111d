#include "backend/server/http_api.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "backend/server/api_error.h"

namespace backend::server {

namespace {

using nlohmann::json;
std::string IsoTime(TimePoint time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

HttpResponse Send(int status, const json& body) {
    HttpResponse response;
    response.status = status;
    response.SetHeader("Content-Type", "application/json");
    // Stored texts are handed back as they were written; the replacement only guards a text that an
    // embedded backend wrote without the server's UTF-8 check.
    response.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    return response;
}

HttpResponse SendError(const ApiError& error) { return JsonError(error.status, error.code, error.message); }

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
      log_(std::move(log)) {
    AddRoutes();
}

bool HttpApi::Serves(std::string_view path) { return path == "/healthz" || path.starts_with("/v1/"); }

HttpResponse HttpApi::Handle(const HttpRequest& request) const {
    const std::string_view path = request.Path();
    if (path == "/healthz") {
        if (request.method != "GET" && request.method != "HEAD") {
            HttpResponse refused = SendError({405, "MethodNotAllowed", "/healthz answers GET."});
            refused.SetHeader("Allow", "GET, HEAD");
            return refused;
        }
        HttpResponse ok = Send(200, json{{"status", "ok"}});
        ok.headersOnly = request.method == "HEAD";
        return ok;
    }
    const auto route = routes_.find(path);
    if (route == routes_.end()) return SendError({404, "NotFound", "There is no such call."});
    if (request.method != "POST") {
        HttpResponse refused = SendError({405, "MethodNotAllowed", "Every call of the API is a POST."});
        refused.SetHeader("Allow", "POST");
        return refused;
    }
    try {
        std::string playerId;
        if (route->second.needsTicket) {
            const std::string_view header = request.Header("Authorization");
            constexpr std::string_view kBearer = "Bearer ";
            if (!header.starts_with(kBearer)) throw Unauthorized();
            auto verified = tickets_.Verify(header.substr(kBearer.size()), clock_.Now());
            if (!verified) throw Unauthorized();
            playerId = std::move(*verified);
        }
        const json body = ParseBody(request.body, limits_);
        return Send(200, route->second.handler(body, playerId));
    } catch (const ApiError& error) {
        if (!error.logDetail.empty()) log_("store failure: " + error.logDetail);
        return SendError(error);
    } catch (const std::exception& failure) {
        log_(std::string("internal failure: ") + failure.what());
        return SendError({500, "InternalError", "The server failed; try again later."});
    }
}

void HttpApi::AddRoutes() {
    const auto route = [this](const char* path, bool needsTicket, Handler handler) {
        routes_.emplace(path, Route{needsTicket, std::move(handler)});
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
