/*
 * Chooses between a headless presentation and an OpenGL one, and saves the screenshot from
 * whichever was chosen.
 */
#include "app/Backends.h"
#include "platform/render/GlPresentation.h"
#include "platform/render/HeadlessPresentation.h"

namespace mudtruck {

std::unique_ptr<platform::Presentation> MakePresentation(const Options& options) {
    if (options.headless) {
        return std::make_unique<platform::HeadlessPresentation>();
    }
    return platform::GlPresentation::Open(
        {.offscreen = options.screenshot.has_value(), .size = {options.width, options.height}});
}

bool SaveScreenshot(platform::Presentation& presentation, const Options& options) {
    if (!options.screenshot) {
        return true;
    }
    // A headless presentation fails this cast, so a screenshot asked of it returns false and
    // Game::Run ends with status 1.
    auto* drawn = dynamic_cast<platform::GlPresentation*>(&presentation);
    return drawn != nullptr && drawn->SaveScreenshot(*options.screenshot);
}

}  // namespace mudtruck
