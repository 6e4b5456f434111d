#include "ui/panel_behaviour.h"

#include <utility>

#include "engine/scene/game_object.h"

void PanelBehaviour::Init() {
    initialised = true;
    rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    if (rectTransform) initialPosition = rectTransform->anchoredPosition;
}

void PanelBehaviour::Show(float timeout) {
    animationData.time = timeout;
    Show();
}

void PanelBehaviour::Hide(std::function<void()> onHide) {
    const std::function<void()> hidden = std::move(onHide);
    SetActive(false);
    if (hidden) hidden();
}
