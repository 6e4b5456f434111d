#pragma once

#include <vector>

#include "board/zero_controller_interface.h"
#include "engine/events/signal.h"
#include "engine/scene/scene.h"
#include "play/level.h"
#include "play/play.h"
#include "ui/base_behaviour.h"
#include "zeros/zero_controller.h"

class TileComponent;

// The zeros of every level, from one growing pool: a stage borrows one zero per spawn point and gives them
// all back when the level is hidden. A zero's place in the pool is its ZeroID, for ever.
class ZerosController : public BaseBehaviour, public ZerosControllerInterface {
public:
    using BaseBehaviour::Init;
    using BaseBehaviour::Show;

    // Set in the scene: what a zero is made from.
    engine::Prefab zeroAsset;
    // The controller at index i holds the zero whose ZeroID has the value i.
    std::vector<ZeroController*> zeroControllers;

    // Once at start-up: hidden, with an empty pool.
    void Init() override;
    // Once at boot: makes the first two zeros ahead of need.
    void Init(Level& level) override;
    // Spawns one zero per spawn point, in order, at full health; the first spawn point gets Zero01.
    void Show(Play& play, const std::vector<TileComponent*>& spawnPoints) override;
    // Hides itself and every zero of the pool.
    void Hide() override;
    ZeroControllerInterface* ZeroControllerAt(std::size_t index) const override;
    engine::EventSink<ZeroID>& ZeroTapped() override { return zeroTapped_; }
    engine::EventSink<ZeroID, const SwipeData&>& ZeroSwiped() override { return zeroSwiped_; }

private:
    // None, logged, when the zero asset has no zero controller at its root.
    ZeroController* InstantiateZeroController(Play& play);
    // From now on, the taps and swipes of this zero's panel are reported as its zero's.
    void ForwardTouches(ZeroController& zeroController);

    engine::Signal<ZeroID> zeroTapped_;
    engine::Signal<ZeroID, const SwipeData&> zeroSwiped_;
    std::vector<engine::ScopedConnection> panelConnections;
};
