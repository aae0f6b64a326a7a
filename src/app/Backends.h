#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "platform/engine/AudioBackend.h"
#include "platform/engine/PhysicsBackend.h"
#include "platform/engine/Presentation.h"

namespace mudtruck {

// The real back-ends the game runs on; each lives in its own file.
std::unique_ptr<platform::PhysicsBackend> MakePhysicsBackend();
// nullptr when no window can be opened.
std::unique_ptr<platform::Presentation> MakePresentation(const Options& options);
// Writes the --screenshot picture once the last frame is drawn; true when none was asked for.
bool SaveScreenshot(platform::Presentation& presentation, const Options& options);
std::unique_ptr<platform::AudioBackend> MakeAudioBackend(const Options& options);

// Makes every component class known to the scene loader.
void RegisterComponents();

}  // namespace mudtruck
