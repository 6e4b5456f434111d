#pragma once

#include "board/stage_definition.h"
#include "rules/board_model.h"

// The rules' board of a stage as its file lays it out, before any play: tiles in the file's order (so
// tile i is StageDefinition::tiles[i]), with the kind and arrow direction each has at the start of a play
// (a blinking tile's first type, a rotating arrow's first direction). A platform or translating tile
// stands on its laid-out cell; a platform knows its place and a Transport shuttle its other end. A tile
// vanishes only when it has its effects, which carry the hiding.
Board BoardOfStage(const StageDefinition& stage);
