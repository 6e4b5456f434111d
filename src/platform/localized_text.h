#pragma once

#include <string>

#include "engine/events/event.h"
#include "engine/scene/component.h"

// A text given by its localization key: it holds the key's text in the current language and looks it up
// again whenever the language or the tables change, also while its object is hidden, so it is right when
// shown. The text element on the same object (engine::Text) shows it; add that element first.
class LocalizedText : public engine::Component {
public:
    LocalizedText();

    const std::string& Key() const { return key; }
    // Looks the new key up at once. An empty key shows nothing.
    void SetKey(std::string newKey);
    const std::string& Text() const { return text; }
    void Refresh();

protected:
    void Awake() override;

private:
    // Puts the text into the text element, if the object has one.
    void Display();

    std::string key;
    std::string text;
    engine::ScopedConnection textsChanged;
};
