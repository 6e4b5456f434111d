#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/audio_system.h"
#include "board/camera_controller_interface.h"
#include "board/level_controller.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "board/vfx_system.h"
#include "engine/scene/scene.h"
#include "play/level.h"
#include "rules/direction.h"
#include "support/scoped_assets.h"
#include "zeros/zero_controller.h"
#include "zeros/zeros_controller.h"

// The rules of a play run as the play state runs them, each frame before the board: the tile under the
// selected zero, an arrow's push, the valid-move markers, arriving in an end point, a hazard tile, the
// heat. Swipes reach the movement rules the way the play state passes them on.
class PlayDriver : public engine::Component {
public:
    Level* level = nullptr;
    StageController* stage = nullptr;
    ZerosController* zeros = nullptr;
    VFXSystem* vfxSystem = nullptr;
    bool appliesHeat = true;

    ZeroController* Selected() const;
    void Swipe(Direction direction);

protected:
    void Update() override;
};

// The camera stays where it is; these tests look at the zeros.
struct StillCamera : CameraControllerInterface {
    void Init() override {}
    void Show(ZeroControllerInterface*, const LevelData&) override {}
};

// A level made as the game makes it (the level controller with its stages, zeros and markers) on a stage
// text written as the stage file of the level played, its zeros spawned and landed, and the play driven
// frame by frame at 60 frames a second. The audio system holds the zeros' sounds as clips long enough that
// every sound played takes a player of its own, so the players tell which sounds were played, in order.
class PlayFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    PlayFixture();

    // Shows the level with `text` as its stage, as a level start does: one zero is selected at once.
    void ShowStage(const std::string& text);
    // Shows the stage and waits until its zeros have landed.
    void LoadStage(const std::string& text);
    // A new play of the level on the stage already shown, as a restart does: hidden, shown again and
    // landed.
    void ReplayStage();
    void Advance(float seconds);
    void Frame() { scene.AdvanceFrame(kFrame); }
    // Frames until `done` holds; false if it has not after `limit` seconds.
    template <typename Done>
    bool AdvanceUntil(Done done, float limit = 30.0f, float frame = kFrame) {
        for (float elapsed = 0.0f; elapsed < limit; elapsed += frame) {
            if (done()) return true;
            scene.AdvanceFrame(frame);
        }
        return done();
    }

    TileComponent* Tile(int row, int column) const;
    ZeroController& ZeroAt(int index) const {
        return *zeros->zeroControllers.at(static_cast<std::size_t>(index));
    }
    void Select(int index) { level.play.currentZeroID = static_cast<ZeroID>(index); }
    void Swipe(Direction direction) { driver->Swipe(direction); }
    // The cell the zero's slide ends on, or (-1, -1, -1) without a target.
    glm::vec3 TargetCell(const ZeroController& zero) const;
    // The sounds played since the last ClearSounds, in order.
    std::vector<std::string> PlayedSounds() const;
    void ClearSounds() { soundsMark = audio->sfxSources.size(); }
    // How the player holding the clip stands; Stopped when none holds it.
    engine::PlaybackState SoundState(const std::string& clipName) const;
    // The (row, column) of every tile whose valid-move marker is shown or on its way.
    std::set<std::pair<int, int>> MarkedCells() const;

    ScopedAssets assets;
    engine::Scene scene;
    Level level;
    StillCamera camera;
    PlayDriver* driver = nullptr;
    LevelController* levelController = nullptr;
    ZerosController* zeros = nullptr;
    StageController* stage = nullptr;
    AudioSystem* audio = nullptr;
    std::size_t soundsMark = 0;

private:
    void ShowLevel();
    void AwaitLanding();
};
