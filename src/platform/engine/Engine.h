#pragma once

#include <memory>
#include <optional>

#include "platform/engine/AudioBackend.h"
#include "platform/engine/PhysicsBackend.h"
#include "platform/engine/Presentation.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"

namespace platform {

struct EngineBackends {
    std::unique_ptr<PhysicsBackend> physics = std::make_unique<NullPhysicsBackend>();
    std::unique_ptr<Presentation> presentation = std::make_unique<NullPresentation>();
    std::unique_ptr<AudioBackend> audio = std::make_unique<NullAudioBackend>();
};

// The game loop. One Frame runs, in this order:
//   input (devices, then the input script) → clock → starts → physics steps
//   (FixedUpdate, then the simulation, as many as the scaled time asks, at most
//   kMaxStepsPerFrame) → Update → routines → LateUpdate → inverse kinematics (each
//   animator: base pose, its object's OnInverseKinematics, the solve) → draw →
//   audio → end-of-frame destruction → scene switch → preference autosave.
class Engine {
public:
    // More steps than this in one frame are dropped: a slow machine slows the game down
    // instead of falling ever further behind.
    static constexpr int kMaxStepsPerFrame = 64;

    explicit Engine(EngineBackends backends = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void SetInputScript(InputScript script) { script_ = std::move(script); }
    // Writes down the device input of every frame from now on; the recorder outlives the
    // engine or is detached (nullptr) first.
    void SetInputRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // Runs one frame that took `unscaledSeconds` of real time.
    void Frame(double unscaledSeconds);
    // False once the game asked to quit or the window was closed.
    bool running() const { return running_; }
    uint64_t framesRun() const { return framesRun_; }

    PhysicsBackend& physics() { return *backends_.physics; }
    Presentation& presentation() { return *backends_.presentation; }

private:
    void ReadInput(double unscaledSeconds);
    void StepPhysics();

    EngineBackends backends_;
    std::optional<InputScript> script_;
    InputRecorder* recorder_ = nullptr;
    bool running_ = true;
    uint64_t framesRun_ = 0;
};

}  // namespace platform
