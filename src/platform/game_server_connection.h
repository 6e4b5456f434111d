#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/game_backend.h"
#include "platform/server_url.h"

#include "platform/game_server_transport.h"

// The game server's HTTP API, one blocking call at a time (docs/backend.md). It keeps the session ticket of
// its last login and sends it with every call for the player; when the server no longer accepts the ticket
// (it expired while the game stood open) it logs in again as before and repeats the call once.
//
// Every failure to get a usable reply is a PromiseError: "could not be reached" for a refused connection or
// a time-out, the server's own message for an error it answers. Those that a later try may cure (no
// connection, a server error, a reply the game cannot read) are retryable.
//
// Not for several threads at once: one thread owns a connection.
class GameServerConnection {
public:
    explicit GameServerConnection(GameServerSettings settings);
    ~GameServerConnection();
    GameServerConnection(const GameServerConnection&) = delete;
    GameServerConnection& operator=(const GameServerConnection&) = delete;

    BackendOutcome<BackendLoginReply> Login(const BackendLoginRequest& request);
    BackendOutcome<engine::OrderedMap<BackendDataRecord>> GetPlayerData(const std::vector<std::string>& keys);
    BackendOutcome<void> UpdatePlayerData(const engine::OrderedMap<std::string>& data);
    BackendOutcome<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>& keys);
    BackendOutcome<BackendInventory> GetInventory();
    // Adds (`add`) to or subtracts from a currency; the transaction id is sent when not empty.
    BackendOutcome<BackendCurrencyChange> ChangeCurrency(bool add, const std::string& currencyCode,
                                                         int amount, const std::string& transactionId);

    const ServerUrl& Url() const { return settings_.url; }
    GameServerTransport& Transport() { return *transport_; }

    static constexpr const char* NotLoggedInMessage = "Nobody is logged in to the game server.";

private:
    GameServerTransport::Reply Post(const std::string& path, const std::string& body, bool asPlayer);
    template <typename T, typename Read>
    BackendOutcome<T> Call(const std::string& path, const std::string& body, bool asPlayer, Read read);

    GameServerSettings settings_;
    std::unique_ptr<GameServerTransport> transport_;
    std::optional<BackendLoginRequest> login_;
    std::string sessionTicket_;
};
