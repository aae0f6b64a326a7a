#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Presentation.h"

namespace platform {

class GlRenderTarget;
class GlSceneRenderer;
class SdlInput;
class SdlWindow;

struct PresentationSettings {
    // Draw into an off-screen picture of `size` pixels (screenshots, benchmarks, picture
    // tests): no window on the desktop, no input devices.
    bool offscreen = false;
    glm::ivec2 size{1280, 720};
    // Frames run through the game loop before the first one drawn: a screenshot needs only
    // its last few frames drawn, the ones before cost what a headless frame costs.
    uint64_t undrawnFrames = 0;
};

// The real window side of the engine: an SDL window showing the scene drawn with OpenGL,
// with keyboard, mouse, touch, controllers and sensors feeding Input. F11 toggles full
// screen; closing the window ends the game.
class GlPresentation final : public Presentation {
public:
    // nullptr, with a log line, when no window or OpenGL context can be had.
    static std::unique_ptr<GlPresentation> Open(const PresentationSettings& settings);
    ~GlPresentation() override;

    bool PollEvents() override;
    void Render(Scene& scene) override;

    glm::ivec2 size() const;
    // The last picture drawn, bottom row first; off-screen presentations only.
    std::vector<glm::u8vec4> ReadPixels() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    explicit GlPresentation(std::unique_ptr<SdlWindow> window);
    void UpdateScreen();
    void WaitForLastFrame();

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<GlRenderTarget> target_;
    std::unique_ptr<GlSceneRenderer> renderer_;
    // Off-screen frames are not paced by a display: each waits for the one before, so the
    // driver never falls more than a frame behind.
    void* lastFrame_ = nullptr;
    uint64_t undrawnFrames_ = 0;
};

}  // namespace platform
