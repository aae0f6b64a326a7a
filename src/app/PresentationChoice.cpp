#include "app/Backends.h"

namespace mudtruck {

std::unique_ptr<platform::Presentation> MakePresentation(const Options& options) {
    if (options.headless) {
        return std::make_unique<platform::NullPresentation>();
    }
    return nullptr;
}

}  // namespace mudtruck
