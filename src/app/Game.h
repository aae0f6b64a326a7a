#pragma once

#include "app/CommandLine.h"

namespace mudtruck {

// Sets the engine up from the options, runs the game loop and tears it down.
class Game {
public:
    // What the process exits with when no window can be opened.
    static constexpr int kNoWindowStatus = 69;
    // Frame length of headless runs: fixed, so runs repeat exactly.
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    // How long a headless run lasts when neither --frames nor --seconds is given.
    static constexpr double kDefaultHeadlessSeconds = 10.0;

    // Frames drawn at the end of a screenshot run; the ones before are run undrawn. Enough
    // for the renderer's caches to settle on the last picture.
    static constexpr uint64_t kScreenshotDrawnFrames = 3;

    static int Run(const Options& options);
    // How many fixed-length frames a headless or screenshot run lasts.
    static uint64_t FixedFrames(const Options& options);
};

}  // namespace mudtruck
