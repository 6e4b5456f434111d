#include "board/tile_component.h"

#include "board/hazard_controller.h"
#include "board/tile_vfx_controller.h"
#include "engine/scene/game_object.h"
#include "rules/board_geometry.h"

bool TileComponent::Equals(const TileComponent& other) const { return Position() == other.Position(); }

bool TileComponent::IsActive() const { return GetGameObject().ActiveInHierarchy(); }

glm::vec3 TileComponent::Position() const { return GetTransform().Position(); }

::Direction TileComponent::Direction() const { return ToDirection(GetTransform().Forward()); }

void TileComponent::Awake() {
    if (vfxController) vfxController->Init(*this);
}

void TileComponent::OnEnable() {
    isZeroTile = false;
    isUnderZero = false;
    hasBeenUsed = false;
    if (vfxController) vfxController->Show();
}

void TileComponent::OnDisable() {
    if (vfxController) vfxController->Hide();
}

void TileComponent::Update() {
    if (!isZeroTile) {
        if (usesType == TileUsesType::Infinite) hasBeenUsed = false;
        if (vfxController) vfxController->SetOnZeroTileStopPSActive(true);
        return;
    }
    if (vfxController) {
        if (!hasBeenUsed) vfxController->ShowOnZeroTilePS();
        vfxController->SetOnZeroTileStopPSActive(false);
    }
    hasBeenUsed = true;
    if (doesHide && vfxController) vfxController->Hide();
    if (HasHazard()) hazardController->Show();
}
