#pragma once

namespace platform {

// Makes the audio components known to scene files.
void RegisterAudioComponents();

}  // namespace platform
