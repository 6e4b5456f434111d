#include "screens/letter_row_layout.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/font_advances.h"

void LetterRowLayout::Layout() {
    const auto* own = GetGameObject().GetComponent<engine::RectTransform>();
    if (own == nullptr) return;
    struct Slot {
        engine::Text* letter;
        engine::RectTransform* rectangle;
        float width;
    };
    std::vector<Slot> slots;
    float row = 0.0f;
    for (const auto& child : GetGameObject().Children()) {
        auto* letter = child->GetComponent<engine::Text>();
        auto* rectangle = child->GetComponent<engine::RectTransform>();
        if (!child->ActiveSelf() || letter == nullptr || rectangle == nullptr) continue;
        const float width =
            font_advances::EmWidth(letter->font, letter->text) * fontSize / engine::kLineSpacing;
        slots.push_back({letter, rectangle, width});
        row += width;
    }
    const glm::vec2 room = own->Size();
    const float fit = row > room.x && row > 0.0f ? room.x / row : 1.0f;
    float left = -row * fit * 0.5f;
    for (const Slot& slot : slots) {
        const float width = slot.width * fit;
        slot.letter->fontSize = fontSize * fit;
        slot.rectangle->anchorMin = slot.rectangle->anchorMax = {0.5f, 0.5f};
        slot.rectangle->pivot = {0.5f, 0.5f};
        slot.rectangle->anchoredPosition = {left + width * 0.5f, 0.0f};
        slot.rectangle->sizeDelta = {width, room.y};
        left += width;
    }
}
