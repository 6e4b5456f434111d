#include "platform/chosen_game_backend.h"

#include "platform/embedded_game_backend.h"
#include "platform/http_game_backend.h"
#include "platform/outbox_game_backend.h"

std::shared_ptr<GameBackend> ChosenGameBackend(const std::optional<ServerUrl>& server) {
    if (server)
        return GameBackendForPlay(std::make_shared<HttpGameBackend>(GameServerSettings{.url = *server}));
    return GameBackendForPlay(std::make_shared<EmbeddedGameBackend>());
}

std::shared_ptr<GameBackend> GameBackendForPlay(std::shared_ptr<GameBackend> backend) {
    return std::make_shared<OutboxGameBackend>(std::move(backend));
}
