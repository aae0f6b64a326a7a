/*
 * Drives the game one frame at a time, calling the scene, the clock and the backends in a fixed
 * order. Each stage works on what earlier ones left, so drawing and audio see the scene after
 * updates and physics. Preferences are saved on quitting and again on destruction.
 */
#include "platform/engine/Engine.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {

Engine::Engine(EngineBackends backends) : backends_(std::move(backends)) {}

Engine::~Engine() {
    PreferenceStore::Save();
}

void Engine::Frame(double unscaledSeconds) {
    if (!running_) {
        return;
    }
    // Must come before the clock advances, or the frame numbers given to the recorder and script
    // would shift by one.
    ReadInput(unscaledSeconds);
    Time::BeginFrame(unscaledSeconds);

    Scene& scene = SceneManager::ActiveScene();
    scene.RunStarts();
    StepPhysics();
    scene.Update();
    scene.ResumeRoutines();
    scene.LateUpdate();
    Animator::RunInverseKinematics(scene);
    backends_.presentation->Render(scene);
    backends_.audio->Update(scene);
    scene.FlushDestroyed();
    TemplateLibrary::Store().FlushDestroyed();

    SceneManager::EndOfFrame();
    PreferenceStore::Tick(unscaledSeconds);
    ++framesRun_;
    // Checked last, so the frame in which quitting is requested still runs to its end.
    if (Application::quitRequested()) {
        running_ = false;
        PreferenceStore::Save();
    }
}

void Engine::ReadInput(double unscaledSeconds) {
    Input::BeginFrame();
    if (!backends_.presentation->PollEvents()) {
        Application::Quit();
    }
    if (recorder_ != nullptr) {
        recorder_->Capture(Time::frameCount(), unscaledSeconds);
    }
    if (script_) {
        // Frame numbers in scripts count from 0 for the first frame run.
        script_->Apply(Time::frameCount(), Time::realtimeSinceStartup());
    }
}

void Engine::StepPhysics() {
    Scene& scene = SceneManager::ActiveScene();
    int steps = 0;
    while (Time::fixedStepDue()) {
        // At scale 1 a frame adds at most a third of a second, about 17 steps of 0.02, so reaching
        // the cap takes a higher time scale or a shorter step.
        if (steps == kMaxStepsPerFrame) {
            Time::DropFixedBacklog();
            break;
        }
        Time::BeginFixedStep();
        scene.FixedUpdate();
        backends_.physics->Step(scene, Time::fixedDeltaTime());
        Time::EndFixedStep();
        ++steps;
    }
}

}  // namespace platform
