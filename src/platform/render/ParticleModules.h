#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Fields.h"

namespace platform {

enum class SimulationSpace { Local = 0, World = 1 };

// The settings of a particle system, grouped as scene files write them:
//   "main": {"startLifetime": 2}, "emission": {"rateOverTime": 20}, ...

struct MainModule {
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    // Share of the world's gravity (9.81 m/s² downwards) acting on the particles.
    float gravityModifier = 0.0f;
    // World: particles stay where they were emitted when the emitter moves (smoke, spray).
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;

    void Visit(FieldVisitor& v) {
        FIELDS(v, startLifetime, startSpeed, startSize, startColor, gravityModifier,
               simulationSpace, maxParticles, playOnAwake);
    }
};

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second

    void Visit(FieldVisitor& v) { FIELDS(v, enabled, rateOverTime); }
};

// Particles leave a disc of `radius` round the emitter, within `angle` degrees of its
// forward axis.
struct ShapeModule {
    float angle = 25.0f;
    float radius = 1.0f;

    void Visit(FieldVisitor& v) { FIELDS(v, angle, radius); }
};

// Multiplies the start colour, from `startColor` at birth to `endColor` at death.
struct ColorOverLifetimeModule {
    bool enabled = false;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

    void Visit(FieldVisitor& v) { FIELDS(v, enabled, startColor, endColor); }
};

// Multiplies the start size, from `startSize` at birth to `endSize` at death.
struct SizeOverLifetimeModule {
    bool enabled = false;
    float startSize = 1.0f;
    float endSize = 1.0f;

    void Visit(FieldVisitor& v) { FIELDS(v, enabled, startSize, endSize); }
};

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

}  // namespace platform
