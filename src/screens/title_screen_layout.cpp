#include "engine/scene/game_object.h"
#include "screens/button_kit.h"
#include "screens/icons.h"
#include "screens/layout_kit.h"
#include "screens/screen_layouts.h"
#include "screens/screen_motion.h"
#include "screens/screen_style.h"
#include "screens/title_screen_controller.h"
#include "ui/button_animation_controller.h"

// The name of the game high over the title stage, a line under it in deep ice (the pale sky behind it
// leaves a pale line unread), and one big play button low down, within reach of the thumb.
TitleScreenController& BuildTitleScreen(engine::GameObject& parent) {
    engine::GameObject& root = layout::ScreenRoot(parent, "Title");
    auto& screen = root.AddComponent<TitleScreenController>();

    engine::GameObject& logo = layout::Element(root, "Logo", layout::Top({1000.0f, 420.0f}, 220.0f));
    const layout::TextLook logoLook{style::kHugeType * 1.2f, style::kSnow,
                                    engine::TextAlignment::MiddleCenter, style::kBoldFont};
    layout::TextLook shadowLook = logoLook;
    shadowLook.color = style::kShadow;
    layout::Label(logo, "Shadow", layout::Center({1000.0f, 300.0f}, {0.0f, -12.0f}), "Thaw", shadowLook);
    layout::Label(logo, "Name", layout::Center({1000.0f, 300.0f}, {0.0f, 0.0f}), "Thaw", logoLook);
    layout::KeyLabel(
        logo, "Tagline", layout::Bottom({900.0f, 90.0f}, 0.0f), "Screen.Title.Tagline",
        {style::kLabelType, style::kDeepIce, engine::TextAlignment::MiddleCenter, style::kBoldFont});
    motion::PopIn(logo);

    screen.playButton =
        &buttons::Round(root, "Title.Play", layout::Bottom(glm::vec2(style::kBigButton + 40.0f), 360.0f),
                        {style::kGo, icons::kPlay, 140.0f, style::kSnow, true});
    return screen;
}
