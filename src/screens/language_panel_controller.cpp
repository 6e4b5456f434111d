#include "screens/language_panel_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void LanguagePanelController::Init(const std::vector<std::string>& languages) {
    BaseBehaviour::Init();
    if (templateButton == nullptr) {
        engine::Log::Error("Language panel \"" + GetGameObject().Name() + "\" has no template button");
        return;
    }
    const std::string templateName = templateButton->GetGameObject().Name();
    buttons = {templateButton};
    templateButton->GetGameObject().SetActive(false);
    for (const std::string& language : languages) {
        engine::Button* button = FirstHiddenButton();
        if (button == nullptr) button = CopyOfTemplate();
        if (button == nullptr) return;
        button->OnClick().Connect([this, language] { languageClicked_.Raise(language); });
        if (auto* text = button->GetGameObject().GetComponentInChildren<engine::Text>())
            text->text = language;
        button->GetGameObject().SetName((templateName + ".").append(language));
        button->GetGameObject().SetActive(true);
    }
}

engine::Button* LanguagePanelController::FirstHiddenButton() const {
    for (engine::Button* button : buttons)
        if (!button->GetGameObject().ActiveSelf()) return button;
    return nullptr;
}

engine::Button* LanguagePanelController::CopyOfTemplate() {
    engine::GameObject& original = templateButton->GetGameObject();
    engine::Prefab recipe = buttonPrefab;
    recipe.active = false;
    engine::GameObject& copy = GetScene().Instantiate(recipe, original.Parent());
    auto* button = copy.GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Error("Language panel \"" + GetGameObject().Name() + "\": its button recipe \"" +
                           buttonPrefab.name + "\" makes no button");
        return nullptr;
    }
    buttons.push_back(button);
    return button;
}

void LanguagePanelController::Show(int index) {
    BaseBehaviour::Show();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        buttons[i]->GetGameObject().SetActive(i != index);
}
