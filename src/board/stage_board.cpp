#include "board/stage_board.h"

#include <type_traits>
#include <variant>

namespace {

TileBehaviourType BehaviourTypeOf(const TileBehaviourDefinition& behaviour) {
    if (std::holds_alternative<TranslatingTileDefinition>(behaviour)) return TileBehaviourType::Translation;
    if (std::holds_alternative<PortableTileDefinition>(behaviour)) return TileBehaviourType::Portable;
    if (std::holds_alternative<SpinningTileDefinition>(behaviour)) return TileBehaviourType::Rotation;
    return TileBehaviourType::Static;
}

}  // namespace

Board BoardOfStage(const StageDefinition& stage) {
    std::vector<BoardTile> tiles;
    tiles.reserve(stage.tiles.size());
    for (const TileDefinition& definition : stage.tiles) {
        BoardTile tile;
        tile.cell = CellAt(definition.position).value_or(Cell{definition.row, 0, definition.column});
        tile.type = definition.type;
        tile.direction = definition.direction;
        if (const auto* blinking = std::get_if<BlinkingTileDefinition>(&definition.behaviour))
            tile.type = blinking->types[0];
        if (const auto* rotating = std::get_if<RotatingAutoTileDefinition>(&definition.behaviour);
            rotating != nullptr && !rotating->directions.empty())
            tile.direction = rotating->directions.front();
        tile.usesType = definition.usesType;
        tile.vanishes = definition.doesHide && definition.hasEffects;
        tile.behaviourType = BehaviourTypeOf(definition.behaviour);
        if (definition.child && *definition.child < stage.tiles.size()) tile.child = definition.child;
        // A Transport shuttle waits for its zero; a Constant one keeps its own time and is left out of
        // the rides the rules can tell.
        if (const auto* translating = std::get_if<TranslatingTileDefinition>(&definition.behaviour);
            translating != nullptr && translating->mode == TranslationMode::Transport)
            tile.rideTo = CellAt(definition.position + translating->move);
        if (const auto* portable = std::get_if<PortableTileDefinition>(&definition.behaviour))
            tile.platformTo = CellAt(definition.position + portable->move);
        tiles.push_back(tile);
    }
    return Board(std::move(tiles));
}
