#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "rules/direction.h"
#include "rules/play_types.h"

class HazardController;
class TileVFXController;

// One cell of a board. It holds the tile's kind and the per-play flags the rules read and write, and
// every frame reacts to the selected zero standing on it: it marks itself used, plays its effects, can
// vanish once the zero has left, and can raise its hazard. Special tiles derive from it.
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
    // The selected zero has stood on the tile: for Infinite tiles while it stays, for One tiles until
    // the tile is next enabled. A used trapdoor blocks slides; a used arrow no longer pushes.
    bool hasBeenUsed = false;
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

protected:
    void Awake() override;
    // Each play starts with the tile unused.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
