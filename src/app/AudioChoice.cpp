/*
 * Picks the audio back-end: the null one for headless runs, otherwise what
 * OpenAlAudioBackend::OpenDefault returns.
 */
#include "app/Backends.h"
#include "platform/audio/OpenAlAudioBackend.h"

namespace mudtruck {

std::unique_ptr<platform::AudioBackend> MakeAudioBackend(const Options& options) {
    if (options.headless) {
        return std::make_unique<platform::NullAudioBackend>();
    }
    return platform::OpenAlAudioBackend::OpenDefault();
}

}  // namespace mudtruck
