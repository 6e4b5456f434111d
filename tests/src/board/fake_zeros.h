#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/camera_controller_interface.h"
#include "board/zero_controller_interface.h"
#include "data/level_data.h"
#include "engine/events/signal.h"
#include "input/swipe_data.h"

// Stand-ins for the zeros and the camera, for what the board asks of them: a zero placed by hand, at rest
// or on its way, and a record of the calls the level makes.
struct FakeZeroController : ZeroControllerInterface {
    glm::vec3 position{0.0f};
    bool isInTargetPosition = true;
    glm::vec3 Position() const override { return position; }
    bool IsInTargetPosition() const override { return isInTargetPosition; }
};

struct FakeZerosController : ZerosControllerInterface {
    std::vector<FakeZeroController> zeros;
    std::vector<std::string>* calls = nullptr;
    std::vector<glm::vec3> shownSpawnPoints;

    void Init() override { calls->push_back("zeros.Init"); }
    void Init(Level&) override { calls->push_back("zeros.Init(level)"); }
    void Show(Play&, const std::vector<TileComponent*>& spawnPoints) override;
    void Hide() override { calls->push_back("zeros.Hide"); }
    ZeroControllerInterface* ZeroControllerAt(std::size_t index) const override {
        return index < zeros.size() ? const_cast<FakeZeroController*>(&zeros[index]) : nullptr;
    }
    engine::EventSink<ZeroID>& ZeroTapped() override { return zeroTapped; }
    engine::EventSink<ZeroID, const SwipeData&>& ZeroSwiped() override { return zeroSwiped; }
    engine::Signal<ZeroID> zeroTapped;
    engine::Signal<ZeroID, const SwipeData&> zeroSwiped;
};

struct FakeCameraController : CameraControllerInterface {
    std::vector<std::string>* calls = nullptr;
    ZeroControllerInterface* followed = nullptr;
    LevelID shownLevel = LevelID::Level001;
    void Init() override { calls->push_back("camera.Init"); }
    void Show(ZeroControllerInterface* zeroController, const LevelData& levelData,
              const std::vector<glm::vec3>&) override {
        calls->push_back("camera.Show");
        followed = zeroController;
        shownLevel = levelData.levelID;
    }
};
