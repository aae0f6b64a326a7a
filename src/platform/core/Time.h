#pragma once

#include <cstdint>

namespace platform {

// The engine's clock. The game loop advances it; game code only reads it
// (and sets the time scale and the physics step).
class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time; inside a physics step it reads the step length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Game time (scaled) and real time since the engine started.
    static double time();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static bool inFixedStep();

    // Engine side.
    static void Reset();
    static void BeginFrame(double unscaledSeconds);
    // Whether game time has run far enough ahead of physics time for another step.
    static bool fixedStepDue();
    static void BeginFixedStep();
    static void EndFixedStep();
    // Lets physics time catch up with game time without stepping.
    static void DropFixedBacklog();
};

}  // namespace platform
