#pragma once

#include <string>
#include <vector>

#include "engine/events/signal.h"
#include "engine/scene/scene.h"
#include "ui/base_behaviour.h"

namespace engine {
class Button;
}

// One button per language the game has texts for, in the localization's order; the current language's
// button is left out. A press reports the language; the settings state makes it current.
class LanguagePanelController : public BaseBehaviour {
public:
    using BaseBehaviour::Init;
    using BaseBehaviour::Show;
    engine::EventSink<const std::string&>& LanguageClicked() { return languageClicked_; }

    // A button with a text child: the first language's button, and the model of the others.
    engine::Button* templateButton = nullptr;
    // How the template was built. The engine copies no objects, so a copy of the template is built again
    // from the same recipe, under the template's parent.
    engine::Prefab buttonPrefab;
    // In language order, the template first: button i selects language i.
    std::vector<engine::Button*> buttons;

    // Builds the buttons, once: each shows its language's name and is named after it ("<template>.Spanish").
    void Init(const std::vector<std::string>& languages);
    // Shows the panel with every button but the one at `index`; −1 shows them all.
    void Show(int index);

private:
    engine::Button* FirstHiddenButton() const;
    engine::Button* CopyOfTemplate();
    engine::Signal<const std::string&> languageClicked_;
};
