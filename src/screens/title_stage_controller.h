#pragma once

#include <vector>

#include "board/tile_component.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "ui/base_behaviour.h"
#include "zeros/zero_controller.h"

// The small board behind the title screen: while it is shown, its zeros drop one after another onto the
// spawn tile, slide to the end tile and sink into it, over and over, without any play rules. Made once
// at start-up from its template, shown at boot, set going when the title state is entered, hidden with
// the stages when a level starts.
class TitleStageController : public BaseBehaviour {
public:
    // All set in the template.
    engine::GameObject* title = nullptr;
    engine::GameObject* stage = nullptr;
    std::vector<ZeroController*> zeroControllers;
    TileComponent* spawnPoint = nullptr;
    TileComponent* endPoint = nullptr;

    // Once, right after the stage is made: sets up the zeros and leaves everything hidden.
    void Init() override;
    // Title and board appear; no zero comes until Play.
    void Show() override;
    // Everything disappears, zeros included, and every cycle ends for good.
    void Hide() override;
    // Starts the zeros' cycles, one second apart. Played again, the show starts over.
    void Play();

private:
    engine::Routine MainMenuRoutine();
    // One zero's endless cycle: drop in, wait, slide, wait to arrive, sink, wait.
    engine::Routine ZeroRoutine(ZeroController* zeroController);
};
