/*
 * Answers hardware queries from SDL, except for graphics memory: that is a stored number, 0 until
 * the presentation side sets it, with negative values raised to 0.
 */
#include "platform/render/SystemInfo.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

int& GraphicsMemory() {
    static int megabytes = 0;
    return megabytes;
}

}  // namespace

int SystemInfo::systemMemorySize() {
    return SDL_GetSystemRAM();
}

int SystemInfo::graphicsMemorySize() {
    return GraphicsMemory();
}

int SystemInfo::processorCount() {
    return SDL_GetCPUCount();
}

void SystemInfo::SetGraphicsMemorySize(int megabytes) {
    GraphicsMemory() = std::max(megabytes, 0);
}

}  // namespace platform
