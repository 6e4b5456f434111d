#include "src/zeros/play_fixture.h"

#include <cmath>
#include <memory>

#include "board/tile_vfx_controller.h"
#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "play/heat_system.h"
#include "play/movement.h"
#include "play/tile_system.h"
#include "services/player_level_data.h"
#include "zeros/zero_prefab.h"
#include "zeros/zero_states.h"

namespace {

std::string StageFile(int level) {
    const std::string number = std::to_string(level + 1);
    return "Stages/Level" + std::string(3 - number.size(), '0') + number + ".stage";
}

}  // namespace

ZeroController* PlayDriver::Selected() const {
    const ZeroID id = level->play.currentZeroID;
    if (id == ZeroID::None || static_cast<std::size_t>(id) >= zeros->zeroControllers.size()) return nullptr;
    return zeros->zeroControllers[static_cast<std::size_t>(id)];
}

void PlayDriver::Swipe(Direction direction) {
    ZeroController* zeroController = Selected();
    if (direction == Direction::None || zeroController == nullptr) return;
    Zero& zero = zeroController->zero;
    ++zero.movesCount;
    const TileType tile = zero.currentTile ? zero.currentTile->type : TileType::Regular;
    if (tile == TileType::Auto && !movement::IsFreeOnArrow(level->play, *zeroController, *stage)) return;
    if (tile == TileType::Intersection)
        movement::MoveFromIntersection(direction, level->play, *zeroController, *stage);
    else if (!zeroController->IsInTranslation())
        movement::Move(direction, level->play, *zeroController, *stage);
}

void PlayDriver::Update() {
    ZeroController* zeroController = Selected();
    if (zeroController == nullptr || stage == nullptr) return;
    TileSystem::Apply(zeroController, *stage);
    Zero& zero = zeroController->zero;
    if (zero.isInEndPoint) {
        // Arrived zeros pass the play on, one a frame, as the play state does.
        if (level->play.HasActiveZeros()) level->play.IncreaseCurrentZeroID();
        return;
    }
    const TileType tile = zero.currentTile ? zero.currentTile->type : TileType::Regular;
    if (tile == TileType::Auto) movement::MoveAuto(level->play, *zeroController, *stage);
    vfxSystem->ShowValidTiles();
    if (tile == TileType::EndPoint) {
        zeroController->ToEndPointState();
        if (level->play.HasActiveZeros()) level->play.IncreaseCurrentZeroID();
    }
    if (tile == TileType::Hazard) {
        zero.health.SetValue(0.0f);
        zeroController->ToHazardState();
    } else if (appliesHeat) {
        HeatSystem::Apply(*level, Time().deltaTime);
        if (level->play.IsGameOver()) zeroController->ToOverheatState();
    }
}

PlayFixture::PlayFixture() {
    scene.MakeCurrent();
    assets.Write(StageFile(0), "|SE\n");
    driver = &scene.CreateObject("Play").AddComponent<PlayDriver>();
    audio = &scene.CreateObject("Audio").AddComponent<AudioSystem>();
    for (const char* name : {"Whip", "MotorMachine", "IceDrop", "IceCrack", "IceBreak", "PopMouth", "Bite"}) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->length = 1000.0f;
        audio->sfxClips.push_back(clip);
    }
    engine::GameObject& root = scene.CreateObject("Level");
    levelController = &root.AddComponent<LevelController>();
    levelController->stagesController = &root.CreateChild("Stages").AddComponent<StagesController>();
    zeros = &root.CreateChild("Zeros").AddComponent<ZerosController>();
    zeros->zeroAsset = MakeZeroPrefab();
    levelController->zerosController = zeros;
    levelController->vfxSystem = &root.CreateChild("Effects").AddComponent<VFXSystem>();
    levelController->cameraController = &camera;
    levelController->Init();
    zeros->Init(level);
    driver->level = &level;
    driver->zeros = zeros;
    driver->vfxSystem = levelController->vfxSystem;
}

void PlayFixture::ShowStage(const std::string& text) {
    levelController->Hide();
    // Every level up to the one played has a stage file; the played one has this text.
    const int played = static_cast<int>(level.id);
    for (int other = 0; other < played; ++other) assets.Write(StageFile(other), "|SE\n");
    assets.Write(StageFile(played), text);
    levelController->stagesController->Init();
    ShowLevel();
}

void PlayFixture::ShowLevel() {
    levelController->Show(level, LevelData{}, PlayerLevelData{});
    stage = levelController->stagesController->CurrentStageController();
    ASSERT_NE(stage, nullptr);
    driver->stage = stage;
    level.play.Init();
}

void PlayFixture::LoadStage(const std::string& text) {
    ShowStage(text);
    AwaitLanding();
}

void PlayFixture::ReplayStage() {
    levelController->Hide();
    ShowLevel();
    AwaitLanding();
}

void PlayFixture::AwaitLanding() {
    ASSERT_TRUE(AdvanceUntil(
        [this] {
            for (ZeroController* zero : zeros->zeroControllers)
                if (zero->IsActive() && !zero->IsCurrentState<ZeroStates::InTargetPositionState>())
                    return false;
            return true;
        },
        2.0f))
        << "the zeros did not land";
    ClearSounds();
}

void PlayFixture::Advance(float seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) Frame();
}

TileComponent* PlayFixture::Tile(int row, int column) const {
    return stage->GetTileByPosition({static_cast<float>(row), 0.0f, static_cast<float>(column)});
}

glm::vec3 PlayFixture::TargetCell(const ZeroController& zero) const {
    return zero.TargetTile() ? zero.TargetTile()->Position() : glm::vec3(-1.0f);
}

std::vector<std::string> PlayFixture::PlayedSounds() const {
    std::vector<std::string> played;
    for (std::size_t i = soundsMark; i < audio->sfxSources.size(); ++i)
        if (audio->sfxSources[i]->Clip()) played.push_back(audio->sfxSources[i]->Clip()->name);
    return played;
}

engine::PlaybackState PlayFixture::SoundState(const std::string& clipName) const {
    for (const engine::AudioPlayer* player : audio->sfxSources)
        if (player->Clip() && player->Clip()->name == clipName) return player->State();
    return engine::PlaybackState::Stopped;
}

std::set<std::pair<int, int>> PlayFixture::MarkedCells() const {
    std::set<std::pair<int, int>> cells;
    for (const TileComponent* tile : stage->tiles)
        if (tile->vfxController && tile->vfxController->isValid)
            cells.insert({static_cast<int>(tile->Position().x), static_cast<int>(tile->Position().z)});
    return cells;
}
