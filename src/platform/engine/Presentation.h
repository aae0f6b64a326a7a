#pragma once

namespace platform {

class Scene;

// The window side of the engine: device events in, pictures out.
class Presentation {
public:
    virtual ~Presentation() = default;
    // Feeds this frame's window and device events into Input; false once the player closed
    // the window.
    virtual bool PollEvents() = 0;
    virtual void Render(Scene& scene) = 0;
};

// Headless runs and tests: no window, no devices, nothing drawn.
class NullPresentation final : public Presentation {
public:
    bool PollEvents() override { return true; }
    void Render(Scene&) override {}
};

}  // namespace platform
