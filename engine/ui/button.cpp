#include "engine/ui/button.h"

#include "engine/scene/game_object.h"

namespace engine {

Graphic* Button::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return GetGameObject().GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* graphic = TargetGraphic())
        graphic->tint = interactable_ ? colors.normalColor : colors.disabledColor;
}

void Button::Click() {
    if (interactable_ && IsEnabled()) onClick_.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
