#include "platform/chosen_game_backend.h"

#include "platform/embedded_game_backend.h"
#include "platform/http_game_backend.h"
#include "platform/outbox_game_backend.h"
#include "services/publisher_data_service.h"

std::shared_ptr<GameBackend> ChosenGameBackend(const std::optional<ServerUrl>& server) {
    if (server)
        return GameBackendForPlay(std::make_shared<HttpGameBackend>(GameServerSettings{.url = *server}));
    // The store's title is checked as the login reads it, so damage there is mended before it fails a start.
    EmbeddedGameBackendSettings settings;
    settings.titleDataFault = PublisherDataService::TitleDataFault;
    return GameBackendForPlay(std::make_shared<EmbeddedGameBackend>(std::move(settings)));
}

std::shared_ptr<GameBackend> GameBackendForPlay(std::shared_ptr<GameBackend> backend) {
    return std::make_shared<OutboxGameBackend>(std::move(backend));
}
