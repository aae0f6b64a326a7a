#pragma once

#include "platform/engine/Presentation.h"

namespace platform {

// Headless runs: no window and no devices, nothing drawn, but at the draw step of every frame
// the objects the main camera would draw get OnWillRender(camera) as in a drawn frame, so
// behaviour that hangs on being seen (guide signs, for one) runs the same without a screen.
class HeadlessPresentation final : public Presentation {
public:
    bool PollEvents() override { return true; }
    void Render(Scene& scene) override;
};

}  // namespace platform
