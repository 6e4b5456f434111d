#include "zeros/zero_sounds.h"

void ZeroSounds::Play(const std::string& clipName) {
    RequestEvent.Raise({ZeroSoundRequest::Action::Play, clipName});
}

void ZeroSounds::Pause(const std::string& clipName) {
    RequestEvent.Raise({ZeroSoundRequest::Action::Pause, clipName});
}
