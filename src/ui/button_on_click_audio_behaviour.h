#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"

// Plays a sound on the sound-effects layer at every click of the button on its object, whatever else
// listens to that button. The button is on the object before this component wakes.
class ButtonOnClickAudioBehaviour : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> audioClip;

protected:
    void Awake() override;

private:
    engine::ScopedConnection clickListener;
};
