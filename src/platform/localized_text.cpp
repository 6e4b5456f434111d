#include "platform/localized_text.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "platform/localization_tables.h"

LocalizedText::LocalizedText()
    : textsChanged(LocalizationTables::TextsChangedEvent.Connect([this] { Refresh(); })) {}

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

void LocalizedText::Refresh() {
    text = key.empty() ? std::string() : LocalizationTables::GetText(key);
    Display();
}

void LocalizedText::Awake() { Display(); }

void LocalizedText::Display() {
    if (auto* element = GetGameObject().GetComponent<engine::Text>()) element->text = text;
}
