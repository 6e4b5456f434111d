#pragma once

#include "engine/core/color.h"
#include "engine/events/signal.h"
#include "engine/input/pointer_handlers.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace engine {

// The tints a button gives its target graphic.
struct ButtonColors {
    Color normalColor = colors::White;
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A pressable element: a click on it (or on its children that have no click handler of their own) calls
// its click listeners, while it is interactable and its object is active.
class Button : public Component, public PointerClickHandler {
public:
    // The graphic that shows the button's state; the graphic on the button's own object unless set.
    ComponentRef<Graphic> targetGraphic;
    ButtonColors colors;
    // The screen's main button: the Return key presses it while it shows and nothing covers its centre.
    bool isDefault = false;

    Graphic* TargetGraphic() const;

    EventSink<>& OnClick() { return onClick_; }

    bool Interactable() const { return interactable_; }
    // Also tints the target graphic: normal colour when interactable, disabled colour when not.
    void SetInteractable(bool interactable);

    // The click as if the player had made it; listeners are called only while it could be pressed.
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ApplyTint();

    Signal<> onClick_;
    bool interactable_ = true;
};

}  // namespace engine
