#include "ui/button_on_click_audio_behaviour.h"

#include "audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

void ButtonOnClickAudioBehaviour::Awake() {
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("The button sound of \"" + GetGameObject().Name() +
                           "\" has no button to listen to.");
        return;
    }
    clickListener = button->OnClick().Connect([this] {
        if (AudioSystem* audio = AudioSystem::Instance()) audio->Play(audioClip, AudioLayerID::SFX);
    });
}
