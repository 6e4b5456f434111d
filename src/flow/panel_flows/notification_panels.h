#pragma once

struct Screens;

namespace GameStates {

// Closes whatever the general and the rate-us notification panels show, without running any of its
// actions: what a screen asked belongs to that screen.
void HideNotificationPanels(const Screens& screens);

}  // namespace GameStates
