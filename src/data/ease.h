#pragma once

#include "engine/tween/ease.h"

// The easing curves an animation can name are the tweening library's; their names are also the text
// written in stage files ("OutSine").
using Ease = engine::Ease;
