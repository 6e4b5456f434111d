#include "board/tile_component.h"

#include "board/hazard_controller.h"
#include "board/tile_vfx_controller.h"
#include "engine/scene/game_object.h"
#include "play/play_board.h"
#include "rules/board_geometry.h"

bool TileComponent::Equals(const TileComponent& other) const { return Position() == other.Position(); }

bool TileComponent::IsActive() const { return GetGameObject().ActiveInHierarchy(); }

glm::vec3 TileComponent::Position() const { return GetTransform().Position(); }

::Direction TileComponent::Direction() const { return ToDirection(GetTransform().Forward()); }

void TileComponent::ShowFor(PlayBoard& board, TileIndex index) {
    playBoard = &board;
    boardIndex = index;
}

bool TileComponent::IsUsed() const { return playBoard != nullptr && playBoard->IsUsed(boardIndex); }

void TileComponent::SetUsed(bool used) {
    if (playBoard != nullptr) playBoard->SetUsed(boardIndex, used);
}

void TileComponent::NoteHidden() {
    if (playBoard != nullptr) playBoard->SetHidden(boardIndex);
}

void TileComponent::Awake() {
    if (vfxController) vfxController->Init(*this);
}

void TileComponent::OnEnable() {
    isZeroTile = false;
    isUnderZero = false;
    if (vfxController) vfxController->Show();
}

void TileComponent::OnDisable() {
    if (vfxController) vfxController->Hide();
}

void TileComponent::Update() {
    if (!isZeroTile) {
        // Read before written: most tiles of a frame are unused, and the read is inline.
        if (usesType == TileUsesType::Infinite && IsUsed()) SetUsed(false);
        if (vfxController) vfxController->SetOnZeroTileStopPSActive(true);
        return;
    }
    if (vfxController) {
        if (!IsUsed()) vfxController->ShowOnZeroTilePS();
        vfxController->SetOnZeroTileStopPSActive(false);
    }
    SetUsed(true);
    if (doesHide && vfxController) vfxController->Hide();
    if (HasHazard()) hazardController->Show();
}
