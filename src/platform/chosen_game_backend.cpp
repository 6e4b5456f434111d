#include "platform/chosen_game_backend.h"

#include "engine/core/log.h"
#include "platform/embedded_game_backend.h"
#ifndef THAW_WITHOUT_HTTP_CLIENT
#include "platform/http_game_backend.h"
#endif
#include "platform/outbox_game_backend.h"

std::shared_ptr<GameBackend> ChosenGameBackend(const std::optional<ServerUrl>& server) {
#ifndef THAW_WITHOUT_HTTP_CLIENT
    if (server)
        return GameBackendForPlay(std::make_shared<HttpGameBackend>(GameServerSettings{.url = *server}));
#else
    if (server)
        engine::Log::Error("This build plays on its own backend only, not on " + server->Text() + ".");
#endif
    return GameBackendForPlay(std::make_shared<EmbeddedGameBackend>());
}

std::shared_ptr<GameBackend> GameBackendForPlay(std::shared_ptr<GameBackend> backend) {
    return std::make_shared<OutboxGameBackend>(std::move(backend));
}
