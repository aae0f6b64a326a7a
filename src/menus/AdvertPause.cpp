/*
 * Awake saves the time scale and the sound pause before overriding them, Hold keeps both
 * overridden while noting changes, and OnDestroy gives the noted values back.
 */
#include "menus/AdvertPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace mudtruck {

using platform::AudioListener;
using platform::Time;

void AdvertPause::Awake() {
    timeScale_ = Time::timeScale();
    soundPaused_ = AudioListener::pause();
    Time::SetTimeScale(0.0f);
    AudioListener::SetPause(true);
}

void AdvertPause::LateUpdate() {
    Hold();
}

void AdvertPause::Hold() {
    if (Time::timeScale() != 0.0f) {
        // If the game sets 0.5 under the panel, 0.5 is remembered and time stops again.
        timeScale_ = Time::timeScale();
        Time::SetTimeScale(0.0f);
    }
    if (!AudioListener::pause()) {
        soundPaused_ = false;
        AudioListener::SetPause(true);
    }
}

void AdvertPause::OnDestroy() {
    // Catches a change made since the last LateUpdate before restoring.
    Hold();
    Time::SetTimeScale(timeScale_);
    AudioListener::SetPause(soundPaused_);
}

}  // namespace mudtruck
