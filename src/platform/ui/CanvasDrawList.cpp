#include "platform/CanvasDrawList.h"

namespace platform {

CanvasDrawList CollectCanvasDrawList(Scene&, glm::vec2) {
    return {};
}

}  // namespace platform
