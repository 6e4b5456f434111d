#pragma once

// The ids of the scene's panels that are not zeros. A panel's id is a string: scene panels carry one of
// these names, a zero's panel carries its zero's name.
enum class TouchPanelID { Background = 0, Ground = 1, Zero = 2, LevelPanels = 3 };
