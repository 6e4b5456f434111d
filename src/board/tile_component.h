#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "rules/board_model.h"
#include "rules/direction.h"
#include "rules/play_types.h"

class HazardController;
class PlayBoard;
class TileVFXController;

// One cell of a board. It holds the tile's kind, and every frame reacts to the selected zero standing on
// it: it marks its use in the play's board, plays its effects, can vanish once the zero has left, and can
// raise its hazard. What the play has done to it (used, vanished) is the play's, not the tile's. Special
// tiles derive from it.
class TileComponent : public engine::Component {
public:
    TileType type = TileType::Regular;
    TileBehaviourType behaviourType = TileBehaviourType::Static;
    TileUsesType usesType = TileUsesType::Infinite;
    // Vanishes once the zero has stood on it and left it.
    bool doesHide = false;
    // The selected zero stands on this tile now; kept by the tile system every frame.
    bool isZeroTile = false;
    // Some zero still in play stands on this tile, selected or not; kept by the tile system every frame.
    // A vanishing tile stays while it is.
    bool isUnderZero = false;
    TileVFXController* vfxController = nullptr;
    // A linked tile: a Static child is a teleport destination, a Portable one a platform.
    TileComponent* child = nullptr;
    HazardController* hazardController = nullptr;

    // Two tiles are equal when they stand at exactly the same place, even when they are distinct tiles.
    virtual bool Equals(const TileComponent& other) const;
    // Hidden tiles and the tiles of hidden stages are inactive.
    virtual bool IsActive() const;
    // The world position of the tile's object. TileSystem reads every tile's at once from the transforms,
    // so a tile kind that answered otherwise would have to be read there too.
    virtual glm::vec3 Position() const;
    // The board direction of the tile's forward axis: where an arrow pushes.
    virtual ::Direction Direction() const;
    bool HasChild() const { return child != nullptr; }
    bool HasHazard() const { return hazardController != nullptr; }
    // The tile is shown for a play: its use and its vanishing are that play's, at `index` of its board.
    void ShowFor(PlayBoard& board, TileIndex index);
    // The selected zero has stood on the tile (PlayBoard::IsUsed); never outside a play.
    bool IsUsed() const;
    // The tile's place in the board of the play it is shown for.
    TileIndex BoardIndex() const { return boardIndex; }
    // The tile has vanished: the play's board keeps that it is gone for the rest of the play.
    void NoteHidden();

protected:
    void Awake() override;
    // Each play starts with the tile unused.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetUsed(bool used);

    PlayBoard* playBoard = nullptr;
    TileIndex boardIndex = 0;
};
