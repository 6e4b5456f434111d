#include "screens/icons.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "screens/screen_style.h"

namespace icons {
namespace {

using engine::ImageShape;

// One shape of an icon, centred `center` × side from the icon's centre, `size` × side large, turned
// `degrees` anticlockwise.
void Shape(engine::GameObject& icon, const char* name, float side, glm::vec2 center, glm::vec2 size,
           engine::Color color, ImageShape shape, float degrees = 0.0f, float cornerRadius = 0.0f) {
    engine::GameObject& part = layout::Element(icon, name, layout::Center(size * side, center * side));
    layout::Decorate(part, color, shape, cornerRadius * side);
    if (degrees != 0.0f) part.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

engine::GameObject& Square(engine::GameObject& parent, const std::string& name, const layout::Place& place) {
    layout::Place square = place;
    square.size = glm::vec2(place.size.x);
    return layout::Element(parent, name, square);
}

constexpr engine::Color kShine{1.0f, 1.0f, 1.0f, 0.55f};

}  // namespace

engine::GameObject& Cherry(engine::GameObject& parent, const std::string& name, const layout::Place& place) {
    engine::GameObject& icon = Square(parent, name, place);
    const float s = place.size.x;
    Shape(icon, "Stem", s, {-0.10f, 0.125f}, {0.06f, 0.49f}, style::kStem, ImageShape::Rectangle, -24.0f);
    Shape(icon, "Stem", s, {0.10f, 0.175f}, {0.06f, 0.40f}, style::kStem, ImageShape::Rectangle, 30.0f);
    Shape(icon, "Leaf", s, {0.16f, 0.36f}, {0.30f, 0.14f}, style::kStem, ImageShape::Ellipse, 25.0f);
    Shape(icon, "Berry", s, {-0.20f, -0.22f}, {0.46f, 0.46f}, style::kCherry, ImageShape::Ellipse);
    Shape(icon, "Berry", s, {0.20f, -0.14f}, {0.46f, 0.46f}, style::kCherry, ImageShape::Ellipse);
    Shape(icon, "Shine", s, {-0.29f, -0.13f}, {0.12f, 0.12f}, style::kCherryShine, ImageShape::Ellipse);
    Shape(icon, "Shine", s, {0.11f, -0.05f}, {0.12f, 0.12f}, style::kCherryShine, ImageShape::Ellipse);
    return icon;
}

engine::GameObject& Coin(engine::GameObject& parent, const std::string& name, const layout::Place& place) {
    engine::GameObject& icon = Square(parent, name, place);
    const float s = place.size.x;
    Shape(icon, "Rim", s, {0.0f, 0.0f}, {1.0f, 1.0f}, style::kCoinRim, ImageShape::Ellipse);
    Shape(icon, "Face", s, {0.0f, 0.03f}, {0.82f, 0.82f}, style::kCoin, ImageShape::Ellipse);
    Shape(icon, "Emboss", s, {0.0f, 0.03f}, {0.44f, 0.44f},
          {style::kCoinRim.r, style::kCoinRim.g, style::kCoinRim.b, 0.45f}, ImageShape::Ellipse);
    Shape(icon, "Shine", s, {-0.2f, 0.22f}, {0.2f, 0.2f}, kShine, ImageShape::Ellipse);
    return icon;
}

engine::GameObject& Heart(engine::GameObject& parent, const std::string& name, const layout::Place& place) {
    engine::GameObject& icon = Square(parent, name, place);
    const float s = place.size.x;
    // A square on its corner with a disc on each upper edge.
    Shape(icon, "Point", s, {0.0f, -0.04f}, {0.56f, 0.56f}, style::kHeart, ImageShape::Rectangle, 45.0f);
    Shape(icon, "Lobe", s, {-0.198f, 0.158f}, {0.56f, 0.56f}, style::kHeart, ImageShape::Ellipse);
    Shape(icon, "Lobe", s, {0.198f, 0.158f}, {0.56f, 0.56f}, style::kHeart, ImageShape::Ellipse);
    Shape(icon, "Shine", s, {-0.22f, 0.2f}, {0.14f, 0.14f}, kShine, ImageShape::Ellipse);
    return icon;
}

engine::GameObject& Lock(engine::GameObject& parent, const std::string& name, const layout::Place& place,
                         engine::Color background) {
    engine::GameObject& icon = Square(parent, name, place);
    const float s = place.size.x;
    Shape(icon, "Shackle", s, {0.0f, 0.14f}, {0.56f, 0.62f}, style::kLockGrey, ImageShape::Ellipse);
    Shape(icon, "Opening", s, {0.0f, 0.14f}, {0.32f, 0.38f}, background, ImageShape::Ellipse);
    Shape(icon, "Body", s, {0.0f, -0.2f}, {0.76f, 0.54f}, style::kLockGrey, ImageShape::RoundedRectangle,
          0.0f, 0.1f);
    Shape(icon, "Keyhole", s, {0.0f, -0.16f}, {0.13f, 0.13f}, style::kDeepIce, ImageShape::Ellipse);
    return icon;
}

}  // namespace icons
