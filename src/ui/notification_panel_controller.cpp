#include "ui/notification_panel_controller.h"

#include <string>

#include "audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace {

template <typename Field>
bool Present(const Field* field, const engine::GameObject& panel, const char* name) {
    if (!field) engine::Log::Error("The notification panel \"" + panel.Name() + "\" has no " + name + ".");
    return field != nullptr;
}

}  // namespace

void NotificationPanelController::Init() {
    BaseBehaviour::Init();
    const engine::GameObject& panel = GetGameObject();
    if (Present(background, panel, "background"))
        backgroundListener = background->OnClick().Connect([this] {
            if (backgroundCloses) OnCloseButtonClick();
        });
    if (Present(closeButton, panel, "close button")) closeButton->Init([this] { OnCloseButtonClick(); });
    if (Present(yesButton, panel, "action button")) yesButton->Init([this] { OnYesButtonClick(); });
    Present(title, panel, "title text");
    Present(content, panel, "content text");
    Present(yesButtonText, panel, "action button text");
}

void NotificationPanelController::Show(const Notification& notification) {
    ++shownCount;
    Show();
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Play("OSBatteryLow", AudioLayerID::SFX);
    if (title) title->text = notification.title;
    if (content) content->text = notification.content;

    const auto actionOf = [](const std::optional<ButtonData>& data) {
        return data ? data->onClick : std::function<void()>();
    };
    onYesButtonClick = nullptr;
    onCloseButtonClick = nullptr;
    backgroundCloses = notification.backgroundCloses;
    bool showYes = false;
    bool showClose = false;
    switch (notification.type) {
        case NotificationType::Info:
            showClose = true;
            break;
        case NotificationType::Yes:
            onYesButtonClick = actionOf(notification.yesButtonData);
            showYes = showClose = true;
            break;
        case NotificationType::YesOrNo:
            onYesButtonClick = actionOf(notification.yesButtonData);
            onCloseButtonClick = actionOf(notification.noButtonData);
            showYes = showClose = true;
            break;
        case NotificationType::YesOrYes:
            onYesButtonClick = actionOf(notification.yesButtonData);
            showYes = true;
            break;
        default:
            // An unknown kind shows its texts and leaves the buttons as they were, with no action.
            return;
    }
    if (showYes && yesButtonText)
        yesButtonText->text = notification.yesButtonData ? notification.yesButtonData->text : std::string();
    if (yesButton) yesButton->SetActive(showYes);
    if (closeButton) closeButton->SetActive(showClose);
}

void NotificationPanelController::OnCloseButtonClick() { RunThenHide(onCloseButtonClick); }
void NotificationPanelController::OnYesButtonClick() { RunThenHide(onYesButtonClick); }

void NotificationPanelController::RunThenHide(const std::function<void()>& action) {
    // A copy: the action may show another notification on this panel, which replaces the stored one, and
    // then stays shown: the hide belongs to the notification whose button was pressed.
    const int shownBefore = shownCount;
    if (const std::function<void()> run = action) run();
    if (shownCount == shownBefore) Hide();
}
