#pragma once

#include <functional>

#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/base_behaviour.h"
#include "ui/button_animation_controller.h"
#include "ui/notification.h"

// Shows one notification at a time: its title, its text and the buttons its type offers. A button runs its
// action first and then the panel hides itself, unless the action showed another notification on it. A tap
// on the dimmed background counts as closing, for every type, unless the notification says otherwise.
class NotificationPanelController : public BaseBehaviour {
public:
    engine::Button* background = nullptr;
    ButtonAnimationController* closeButton = nullptr;
    engine::Text* title = nullptr;
    engine::Text* content = nullptr;
    ButtonAnimationController* yesButton = nullptr;
    engine::Text* yesButtonText = nullptr;

    // The base set-up, then wires the background (at once) and the two animated buttons (after their punch).
    void Init() override;
    using BaseBehaviour::Show;
    // Replaces whatever was shown before, texts and actions alike: an earlier notification's action never
    // runs for this one.
    void Show(const Notification& notification);

    void OnCloseButtonClick();
    void OnYesButtonClick();

private:
    // Runs the action, then hides the panel.
    void RunThenHide(const std::function<void()>& action);

    std::function<void()> onCloseButtonClick;
    std::function<void()> onYesButtonClick;
    bool backgroundCloses = true;
    // Notifications shown so far: tells whether an action has shown another one.
    int shownCount = 0;
    engine::ScopedConnection backgroundListener;
};
