/*
 * Keeps game time, physics time and real time in one shared state. BeginFrame advances game and
 * real time, then the caller repeats BeginFixedStep and EndFixedStep while fixedStepDue holds, so
 * physics time follows in fixed steps. Between those two calls, time and deltaTime answer with the
 * physics values.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {
namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() {
    const Clock& c = State();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    State().fixedDeltaTime = std::max(seconds, 1e-4f);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
double Time::time() {
    const Clock& c = State();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::realtimeSinceStartup() {
    return State().realtime;
}
uint64_t Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedStep() {
    return State().inFixedStep;
}

void Time::Reset() {
    State() = Clock{};
}

void Time::BeginFrame(double unscaledSeconds) {
    Clock& c = State();
    c.unscaledDeltaTime = float(unscaledSeconds);
    // A frame of 0.5 seconds at scale 1 adds a third of a second to game time but the full 0.5 to
    // real time.
    c.deltaTime = std::min(float(unscaledSeconds), kMaximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    c.realtime += unscaledSeconds;
    c.frameCount += 1;
}

bool Time::fixedStepDue() {
    const Clock& c = State();
    // With game time at 0.05 and a step of 0.02, two steps are due and the remaining 0.01 carries
    // over. The small margin absorbs rounding.
    return c.fixedTime + c.fixedDeltaTime <= c.time + 1e-9;
}

void Time::DropFixedBacklog() {
    Clock& c = State();
    c.fixedTime = c.time;
}

void Time::BeginFixedStep() {
    Clock& c = State();
    c.inFixedStep = true;
    c.fixedTime += c.fixedDeltaTime;
}

void Time::EndFixedStep() {
    State().inFixedStep = false;
}

}  // namespace platform
