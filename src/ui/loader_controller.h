#pragma once

#include <vector>

#include "data/animation_data.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "ui/base_behaviour.h"

// The waiting indicator: while shown it knocks its icons in turn, one punch and one knock sound every
// `animationData.time` seconds, starting from the first icon each time it is shown.
class LoaderController : public BaseBehaviour {
public:
    AnimationData animationData;
    std::vector<engine::GameObject*> icons;

protected:
    void OnEnable() override;

private:
    engine::Routine Knock();

    int index = 0;
};
