#pragma once

#include <SDL_video.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace platform {

struct WindowSettings {
    std::string title = "Mud Truck";
    glm::ivec2 size{1280, 720};
    // No window on screen: SDL's off-screen driver (real OpenGL through EGL, no display).
    bool offscreen = false;
};

// The SDL window with its OpenGL context: 3.3 core where the driver has it, else ES 3.0.
// Resizable, high-density aware, vsync when shown on screen.
class SdlWindow {
public:
    // nullptr, with one log line saying why, when no window or context can be made.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool openGlEs() const { return openGlEs_; }
    bool offscreen() const { return offscreen_; }
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    float dpi() const;
    bool fullScreen() const;
    void ToggleFullScreen();
    void Swap();

private:
    SdlWindow() = default;
    bool CreateContext();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool openGlEs_ = false;
    bool offscreen_ = false;
};

}  // namespace platform
