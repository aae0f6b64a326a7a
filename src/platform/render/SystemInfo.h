#pragma once

namespace platform {

// What the device offers, for choosing a quality level on the first run.
class SystemInfo {
public:
    // Megabytes of main memory.
    static int systemMemorySize();
    // Megabytes of video memory as the graphics driver reports it; 0 until a window has
    // been opened or when the driver does not say.
    static int graphicsMemorySize();
    static int processorCount();

    // Presentation side.
    static void SetGraphicsMemorySize(int megabytes);
};

}  // namespace platform
