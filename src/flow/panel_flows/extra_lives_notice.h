#pragma once

struct Screens;

namespace GameStates {

// The lives of a reward have arrived: the loader goes and the notification says how many.
void ShowExtraLivesNotice(const Screens& screens);

}  // namespace GameStates
