#include "screens/title_stage_prefab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/stage_prefab.h"
#include "board/tile_component.h"
#include "board/title_stage_file.h"
#include "engine/core/log.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "screens/title_stage_controller.h"
#include "zeros/zero_controller.h"

namespace {

TileComponent* FirstOfType(const std::vector<TileComponent*>& tiles, TileType type) {
    for (TileComponent* tile : tiles)
        if (tile->type == type) return tile;
    return nullptr;
}

glm::vec3 Centre(const StageDefinition& board) {
    glm::vec3 sum(0.0f);
    for (const TileDefinition& tile : board.tiles) sum += tile.position;
    return board.tiles.empty() ? sum : sum / static_cast<float>(board.tiles.size());
}

// The game's name is on the title screen above; what comes and goes with the board is the snowfield it
// stands on, a flat round drift under its tiles.
engine::GameObject& BuildTitle(engine::GameObject& root, const StageDefinition& board) {
    const float across = static_cast<float>(std::max(board.rows, board.columns)) + 1.5f;
    engine::GameObject& title = root.CreateChild("Title");
    title.GetTransform().localPosition = Centre(board) + glm::vec3(0.0f, 0.3f, 0.0f);
    title.GetTransform().localScale = {across, 0.2f, across};
    auto& renderer = title.AddComponent<engine::MeshRenderer>();
    renderer.mesh = "Sphere";
    renderer.material.color = {0.93f, 0.97f, 1.0f, 1.0f};
    renderer.material.mainTexture = "TitleSnowfield";
    // Below the board: the zeros' shadows would reach it through the tiles, as if it were under them.
    renderer.receivesShadows = false;
    return title;
}

}  // namespace

engine::Prefab BuildTitleStagePrefab(const StageDefinition& board, const engine::Prefab& zeroAsset,
                                     int zeroCount) {
    engine::Prefab prefab;
    prefab.name = "TitleStage";
    prefab.active = false;
    prefab.build = [board, zeroAsset, zeroCount](engine::GameObject& root) {
        auto& controller = root.AddComponent<TitleStageController>();
        controller.title = &BuildTitle(root, board);
        controller.stage = &root.CreateChild("Board");
        const std::vector<TileComponent*> tiles = BuildBoardTiles(*controller.stage, board);
        controller.spawnPoint = FirstOfType(tiles, TileType::SpawnPoint);
        controller.endPoint = FirstOfType(tiles, TileType::EndPoint);
        engine::GameObject& zeros = root.CreateChild("Zeros");
        for (int i = 0; i < zeroCount; ++i) {
            engine::GameObject& zero = root.GetScene().Instantiate(zeroAsset, &zeros);
            if (auto* zeroController = zero.GetComponent<ZeroController>())
                controller.zeroControllers.push_back(zeroController);
            else
                engine::Log::Error("The zero asset \"" + zero.Name() +
                                   "\" has no zero controller at its root.");
        }
    };
    return prefab;
}

std::optional<engine::Prefab> LoadTitleStagePrefab(const engine::Prefab& zeroAsset) {
    const StageParse parse = LoadTitleStage();
    for (const LoadError& error : parse.errors) engine::Log::Error(error.ToString());
    if (!parse.stage) return std::nullopt;
    return BuildTitleStagePrefab(*parse.stage, zeroAsset);
}
