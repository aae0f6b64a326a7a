#pragma once

namespace platform {

// The drawable area in pixels. The presentation sets it; headless runs keep the default.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFullScreen(bool fullScreen);
    static void Reset();
};

}  // namespace platform
