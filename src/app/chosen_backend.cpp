#include "chosen_backend.h"

#include "platform/embedded_game_backend.h"
#include "platform/http_game_backend.h"
#include "platform/outbox_game_backend.h"
#include "scene/lockstep_game_backend.h"

std::shared_ptr<GameBackend> ChosenGameBackend(const std::optional<ServerUrl>& server) {
    std::shared_ptr<GameBackend> backend;
    if (server)
        backend = std::make_shared<HttpGameBackend>(GameServerSettings{.url = *server});
    else
        backend = std::make_shared<EmbeddedGameBackend>();
    return std::make_shared<OutboxGameBackend>(
        std::make_shared<LockstepGameBackend>(backend, LockstepGameBackend::PatienceFor(server.has_value())));
}
