/*
 * Holds one pause flag and one volume for the whole program, shared by all listeners and still
 * there when a listener object goes.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace platform {
namespace {

struct ListenerState {
    bool paused = false;
    float volume = 1.0f;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::SetPause(bool paused) {
    State().paused = paused;
}

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float volume) {
    // Out-of-range values are pulled in: 1.5 is stored as 1.
    State().volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::Reset() {
    State() = {};
}

}  // namespace platform
