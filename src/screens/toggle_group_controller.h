#pragma once

#include <functional>
#include <vector>

#include "ui/base_behaviour.h"

namespace engine {
class Button;
}

// A row of buttons of which exactly one is chosen (music on / off, sound effects on / off). The chosen one
// looks pressed but stays clickable, and every choice, the same one again included, is reported.
class ToggleGroupController : public BaseBehaviour {
public:
    using BaseBehaviour::Init;
    using BaseBehaviour::Show;
    using ClickHandler = std::function<void(int index)>;

    // In order: a button's position here is its index.
    std::vector<engine::Button*> buttons;
    int currentButtonIndex = 0;

    // Base set-up; keeps the handler; each button's click chooses that button.
    void Init(ClickHandler handler);
    // Shows the group if it is hidden, then chooses the button at `index`, which reports it.
    void Show(int index);
    void OnClick(engine::Button& button);

private:
    ClickHandler onClick;
};
