#pragma once

#include "engine/ui/text.h"
#include "ui/base_behaviour.h"

// The line under the settings panel with the game's name and version.
class FooterController : public BaseBehaviour {
public:
    engine::Text* text = nullptr;

    // The base set-up, then the text: the product name, " v" and the version, as built.
    void Init() override;
};
