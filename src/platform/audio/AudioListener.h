#pragma once

#include "platform/core/Component.h"

namespace platform {

// Where the game is heard from: the sources are mixed for this object's position and
// facing (normally the main camera). Pause and volume apply to every source.
class AudioListener final : public Component {
    MUD_COMPONENT(AudioListener)
public:
    static bool pause();
    static void SetPause(bool paused);
    // 0..1, the loudness of everything.
    static float volume();
    static void SetVolume(float volume);
    // Unpaused at full volume.
    static void Reset();
};

}  // namespace platform
