#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "rules/play_types.h"
#include "ui/base_behaviour.h"

class CollectableController;
class LocalizedText;
class PlayBoard;
class TileComponent;
struct PlayerLevelData;

// The board of one level: its tiles, collectables and billboard. It answers the one question the rules
// ask of a board: which tile stands at a given position.
class StageController : public BaseBehaviour {
public:
    // Shows the level's name; the stage sets its key.
    LocalizedText* billboard = nullptr;
    LevelID levelID = LevelID::Level001;
    // Every tile under the stage, parents before their children, siblings in order.
    std::vector<TileComponent*> tiles;
    // By the kinds the tiles had at Init, in `tiles` order.
    std::vector<TileComponent*> spawnPoints;
    std::vector<TileComponent*> endPoints;
    std::vector<CollectableController*> collectables;

    // Once, right after the stage is created: it ends hidden, with its lists and billboard set.
    void Init() override;
    using BaseBehaviour::Show;
    // Shows the stage with every tile and collectable back as laid out, so every play offers the same
    // board. `board` is the new play's: it starts with nothing used or gone, and the tiles keep their uses
    // there.
    void Show(const PlayerLevelData& playerLevelData, PlayBoard& board);
    void Hide() override;
    // The first tile in `tiles` standing exactly at `position`, shown or hidden; none off the board.
    TileComponent* GetTileByPosition(const glm::vec3& position) const;
};
