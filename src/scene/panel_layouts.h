#pragma once

#include <string>

namespace engine {
class GameObject;
}

class FooterController;
class LoaderController;
class NotificationPanelController;
class TransitionPanelController;

// The small panels beside the screens, built under `parent` (an object covering the canvas) on hidden
// roots; the view controller's Init sets each one up. Pressable parts carry stable names made from
// `name`: "<name>.Background", "<name>.Close", "<name>.Yes".
NotificationPanelController& BuildNotificationPanel(engine::GameObject& parent, const std::string& name);
// Three ice cubes knocked in turn while the game waits for the backend.
LoaderController& BuildLoader(engine::GameObject& parent);
// The game's name and version under the settings panel.
FooterController& BuildFooter(engine::GameObject& parent);
// The door that closes over every change of level: a shutter that drops over the screen and rises again.
TransitionPanelController& BuildTransitionPanel(engine::GameObject& parent);
