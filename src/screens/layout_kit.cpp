#include "screens/layout_kit.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "platform/localized_text.h"
#include "screens/screen_style.h"

namespace layout {

engine::GameObject& ScreenRoot(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& root = parent.GetScene().Instantiate({name, nullptr, false}, &parent);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    return root;
}

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Place& place) {
    engine::GameObject& element = parent.CreateChild(name);
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return element;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name, float inset) {
    engine::GameObject& element = parent.CreateChild(name);
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.StretchToParent();
    rect.sizeDelta = glm::vec2(-2.0f * inset);
    return element;
}

engine::GameObject& Strip(engine::GameObject& parent, const std::string& name, float anchorY, float height,
                          float offsetY) {
    engine::GameObject& element = parent.CreateChild(name);
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, anchorY};
    rect.anchorMax = {1.0f, anchorY};
    rect.pivot = {0.5f, anchorY};
    rect.anchoredPosition = {0.0f, offsetY};
    rect.sizeDelta = {0.0f, height};
    return element;
}

engine::Image& Paint(engine::GameObject& element, engine::Color color, engine::ImageShape shape,
                     float cornerRadius) {
    auto& image = element.AddComponent<engine::Image>();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Image& Decorate(engine::GameObject& element, engine::Color color, engine::ImageShape shape,
                        float cornerRadius) {
    engine::Image& image = Paint(element, color, shape, cornerRadius);
    image.raycastTarget = false;
    return image;
}

engine::GameObject& Card(engine::GameObject& parent, const std::string& name, const Place& place,
                         engine::Color face, float cornerRadius) {
    engine::GameObject& card = Element(parent, name, place);
    engine::GameObject& shadow = Stretched(card, "Shadow");
    shadow.GetComponent<engine::RectTransform>()->anchoredPosition = style::kShadowOffset;
    Decorate(shadow, style::kShadow, engine::ImageShape::RoundedRectangle, cornerRadius);
    engine::GameObject& faceObject = Stretched(card, "Face");
    Paint(faceObject, face, engine::ImageShape::RoundedRectangle, cornerRadius);
    return faceObject;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const Place& place, std::string text,
                    const TextLook& look) {
    auto& label = Element(parent, name, place).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = look.fontSize;
    label.color = look.color;
    label.alignment = look.alignment;
    label.font = std::string(look.font);
    label.raycastTarget = false;
    return label;
}

engine::Text& KeyLabel(engine::GameObject& parent, const std::string& name, const Place& place,
                       std::string key, const TextLook& look) {
    engine::Text& label = Label(parent, name, place, {}, look);
    label.GetGameObject().AddComponent<LocalizedText>().SetKey(std::move(key));
    return label;
}

}  // namespace layout
