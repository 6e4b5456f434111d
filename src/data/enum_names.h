#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/ease.h"
#include "rules/direction.h"
#include "rules/play_types.h"

// The names of the play vocabulary as text: touch-panel ids ("Zero03"), localization keys
// ("Stage.Level012"), the words of stage and level data files. A value outside its enumeration has the
// name "" and no text names it.
std::string ToString(Direction value);
std::string ToString(TileType value);
std::string ToString(TileBehaviourType value);
std::string ToString(TileUsesType value);
std::string ToString(TranslationMode value);
std::string ToString(ZeroID value);
std::string ToString(StatID value);
std::string ToString(HazardType value);
std::string ToString(CollectableID value);
std::string ToString(CollectableType value);
std::string ToString(LevelID value);
std::string ToString(LayerID value);
std::string ToString(Ease value);

// The member whose name is exactly `name` (case matters: "Zero03", not "zero3"), or none.
template <typename E>
std::optional<E> FromString(std::string_view name);
