#pragma once

#include "engine/scene/component.h"

// Sets the shown letters under its object side by side, each in a slot as wide as its font moves the pen
// after it, the row centred in the object's rectangle: a word spelled one letter to a slot reads as the
// word, narrow letters and wide ones alike. A row too wide for the rectangle sets every letter smaller
// until it fits. Each letter is a child with a text of one character; it lays them out when it is switched
// on and in every frame.
class LetterRowLayout : public engine::Component {
public:
    // The letters' size in a row that fits.
    float fontSize = 140.0f;

    void Layout();

protected:
    void OnEnable() override { Layout(); }
    void Update() override { Layout(); }
};
