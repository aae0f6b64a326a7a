#include "app/Backends.h"

namespace mudtruck {

std::unique_ptr<platform::AudioBackend> MakeAudioBackend(const Options&) {
    return std::make_unique<platform::NullAudioBackend>();
}

}  // namespace mudtruck
