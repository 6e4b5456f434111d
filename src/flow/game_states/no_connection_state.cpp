#include "flow/game_states/no_connection_state.h"

#include "engine/app/application.h"
#include "flow/game_controller.h"
#include "flow/game_states/init_state.h"
#include "platform/storage_notices.h"
#include "ui/notification.h"
#include "ui/notification_panel_controller.h"

namespace GameStates {

void NoConnectionState::Enter() {
    GameStateBase::Enter();
    // A start that failed on the device's own files says so: no connection would not help there.
    std::string title = "No Connection";
    std::string content = "You need internet to play";
    const std::vector<StorageNotice> notices = StorageNotices::Take();
    if (!notices.empty()) {
        title = notices.front().title;
        content = notices.front().content;
        for (std::size_t i = 1; i < notices.size(); ++i) content += " " + notices[i].content;
    }
    // Literal texts: without a login the localization is not set up yet.
    Notification noConnection(NotificationType::YesOrNo, title, content,
                              ButtonData("Try again", [this] { gameController->To<InitState>(); }),
                              ButtonData("", [] { engine::Application::Quit(); }));
    // Closing ends the game: only the close button does, never a tap beside the card.
    noConnection.backgroundCloses = false;
    screens().notificationPanel->Show(noConnection);
}

}  // namespace GameStates
