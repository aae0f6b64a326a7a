#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

// A typical small behaviour: reads the clock and moves its object every frame.
class Spinner : public platform::Component {
    MUD_COMPONENT(Spinner)
public:
    void Update() override {
        transform().Rotate(glm::vec3(0.0f, 90.0f * platform::Time::deltaTime(), 0.0f));
    }
};

// 10,000 objects with a per-frame component; one iteration is one full engine frame.
void BM_EngineFrame(benchmark::State& state) {
    platform::SceneManager::Reset();
    platform::Time::Reset();
    platform::Scene& scene = platform::SceneManager::ActiveScene();
    const int objects = int(state.range(0));
    for (int i = 0; i < objects; ++i) {
        scene.CreateObject("Spinner " + std::to_string(i)).AddComponent<Spinner>();
    }
    platform::Engine engine;
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
    }
    state.counters["objects"] = objects;
    platform::SceneManager::Reset();
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
