#pragma once

namespace platform {

class Scene;

// The rigid-body simulation the engine steps. One step advances `scene` by `seconds`,
// writes body poses back to transforms and then delivers the step's trigger and collision
// events; no game code runs inside the solver.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual void Step(Scene& scene, float seconds) = 0;
};

// No simulation: bodies stay where the code puts them.
class NullPhysicsBackend final : public PhysicsBackend {
public:
    void Step(Scene&, float) override {}
};

}  // namespace platform
