#include <benchmark/benchmark.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "winch/IKControl.h"
#include "winch/KestokIkControl.h"
#include "winch/LowPolyFigure.h"
#include "winch/ToviMenuIK.h"

namespace {

platform::Transform& Point(platform::Scene& scene, const std::string& name, glm::vec3 at) {
    platform::Transform& point = scene.CreateObject(name).transform();
    point.SetPosition(at);
    return point;
}

template <class Ik>
Ik& Figure(platform::Scene& scene, const std::string& name, glm::vec3 at) {
    scene.BeginConstruction();
    platform::GameObject& figure = scene.CreateObject(name);
    figure.transform().SetPosition(at);
    figure.AddComponent<mudtruck::LowPolyFigure>();
    figure.AddComponent<platform::Animator>();
    Ik& ik = figure.AddComponent<Ik>();
    scene.EndConstruction({&figure});
    return ik;
}

// The cab's two figures and the menu figure as they drive: both hands of the driver and the
// menu figure's right hand on their goals, every head looking at its point, the passenger's
// hand at rest (no brake). One iteration is the engine's whole inverse-kinematics pass over the
// three: base poses, the IK callbacks, the solves.
void BM_IkPassThreeFigures(benchmark::State& state) {
    platform::SceneManager::Reset();
    platform::Time::Reset();
    platform::Scene& scene = platform::SceneManager::ActiveScene();
    auto& driver = Figure<mudtruck::IKControl>(scene, "Driver", {-0.5f, 1.55f, 2.6f});
    driver.rightHandObj = &Point(scene, "Rest", {-0.4f, 1.66f, 2.85f});
    driver.RightHandFollow = &Point(scene, "Follow", {-0.2f, 1.99f, 3.02f});
    driver.leftHandObj = &Point(scene, "Wheel", {-0.67f, 2.09f, 3.1f});
    driver.lookObj = &Point(scene, "Ahead", {-0.5f, 2.1f, 12.0f});
    auto& passenger = Figure<mudtruck::KestokIkControl>(scene, "Passenger", {0.5f, 1.55f, 2.5f});
    passenger.rightHandObj = &Point(scene, "Hold", {0.93f, 2.22f, 2.8f});
    passenger.lookObj = &Point(scene, "Look", {-0.5f, 2.25f, 2.7f});
    auto& menu = Figure<mudtruck::ToviMenuIK>(scene, "Tovi", {4.0f, 1.1f, 0.0f});
    menu.rightHandObj = &Point(scene, "Knee", {4.1f, 1.2f, 0.36f});
    menu.lookObj = &Point(scene, "Crow", {3.0f, 0.4f, 1.5f});
    platform::Engine engine;
    engine.Frame(1.0 / 60.0);  // starts: skeletons bound
    for (auto _ : state) {
        platform::Animator::RunInverseKinematics(scene);
    }
    state.counters["figures"] = 3;
    platform::SceneManager::Reset();
}

}  // namespace

BENCHMARK(BM_IkPassThreeFigures)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
