#include "app/Backends.h"
#include "app/Game.h"
#include "platform/render/GlPresentation.h"
#include "platform/render/HeadlessPresentation.h"

namespace mudtruck {

std::unique_ptr<platform::Presentation> MakePresentation(const Options& options) {
    if (options.headless) {
        return std::make_unique<platform::HeadlessPresentation>();
    }
    if (!options.screenshot) {
        return platform::GlPresentation::Open({.size = {options.width, options.height}});
    }
    const uint64_t frames = Game::FixedFrames(options);
    return platform::GlPresentation::Open(
        {.offscreen = true,
         .size = {options.width, options.height},
         .undrawnFrames =
             frames > Game::kScreenshotDrawnFrames ? frames - Game::kScreenshotDrawnFrames : 0});
}

bool SaveScreenshot(platform::Presentation& presentation, const Options& options) {
    if (!options.screenshot) {
        return true;
    }
    auto* drawn = dynamic_cast<platform::GlPresentation*>(&presentation);
    return drawn != nullptr && drawn->SaveScreenshot(*options.screenshot);
}

}  // namespace mudtruck
