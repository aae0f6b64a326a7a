/*
 * Runs a pool of particles: each frame LateUpdate calls Simulate, which ages and moves the living
 * ones, drops the expired, then emits new ones through Emit and Spawn. Positions and velocities
 * are kept in the simulation space chosen in the main module, and WorldPositions converts them for
 * bounds. That choice is read afresh at each step, so particles already alive are not converted if
 * it changes.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    FIELDS(v, main, emission, shape, colorOverLifetime, sizeOverLifetime);
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) {
        Play();
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

float ParticleSystem::NextRandom() {
    // xorshift32: each system has its own sequence, so particles never disturb game randoms.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The upper 24 bits fit a float exactly, giving 0 up to but not including 1.
    return float(random_ >> 8) / float(1u << 24);
}

void ParticleSystem::Spawn() {
    // At the cap the request is dropped, not queued; a negative cap counts as zero.
    if (int(particles_.size()) >= std::max(main.maxParticles, 0)) {
        return;
    }
    const float around = NextRandom() * glm::two_pi<float>();
    // The square root spreads starts evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the disc.
    const float reach = std::sqrt(NextRandom()) * shape.radius;
    const float tilt = NextRandom() * std::clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad;
    const float spin = NextRandom() * glm::two_pi<float>();
    const glm::vec3 start{std::cos(around) * reach, std::sin(around) * reach, 0.0f};
    const glm::vec3 direction{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin),
                              std::cos(tilt)};
    Particle particle;
    // A lifetime above zero keeps the age divided by lifetime in ColorOf and SizeOf finite.
    particle.lifetime = std::max(main.startLifetime, 1e-3f);
    if (main.simulationSpace == SimulationSpace::World) {
        particle.position = transform().TransformPoint(start);
        particle.velocity = transform().TransformDirection(direction) * main.startSpeed;
    } else {
        particle.position = start;
        particle.velocity = direction * main.startSpeed;
    }
    particles_.push_back(particle);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // Most wheels' emitters sit idle with nothing alive: no gravity to work out for them.
    if (!particles_.empty()) {
        glm::vec3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
        if (main.simulationSpace == SimulationSpace::Local) {
            // Local particles need the world's downward pull expressed in the emitter's axes, or a
            // tilted emitter would tilt gravity too.
            gravity = transform().InverseTransformDirection(gravity);
        }
        // Velocity is updated before position: from rest with full gravity, a 0.5 s step gives
        // -4.905 m/s and a drop of 2.4525 m. The predicate does the moving as well as the test, so
        // one pass serves both.
        std::erase_if(particles_, [&](Particle& p) {
            p.age += seconds;
            p.velocity += gravity * seconds;
            p.position += p.velocity * seconds;
            return p.age >= p.lifetime;
        });
    }
    if (!isEmitting()) {
        // Dropping the fraction means a pause in emission leaves nothing owed on restart.
        emitDebt_ = 0.0f;
        return;
    }
    emitDebt_ += std::max(emission.rateOverTime, 0.0f) * seconds;
    // A hair of slack, so rates that add up to whole particles are not lost to rounding.
    const int due = int(emitDebt_ + 1e-4f);
    // The fraction carries over: 20 per second for 0.125 s owes 2.5, so 2 are emitted and 0.5
    // stays. The slack can leave a tiny negative debt, which the next step absorbs.
    emitDebt_ -= float(due);
    Emit(due);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    glm::vec4 colour = main.startColor;
    if (colorOverLifetime.enabled) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        colour *= glm::mix(colorOverLifetime.startColor, colorOverLifetime.endColor, t);
    }
    return colour;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    float size = main.startSize;
    if (sizeOverLifetime.enabled) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        size *= glm::mix(sizeOverLifetime.startSize, sizeOverLifetime.endSize, t);
    }
    return size;
}

std::vector<glm::vec3> ParticleSystem::WorldPositions() const {
    std::vector<glm::vec3> world;
    world.reserve(particles_.size());
    if (main.simulationSpace == SimulationSpace::World) {
        for (const Particle& particle : particles_) {
            world.push_back(particle.position);
        }
        return world;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    for (const Particle& particle : particles_) {
        world.emplace_back(toWorld * glm::vec4(particle.position, 1.0f));
    }
    return world;
}

Bounds ParticleSystem::bounds() {
    const std::vector<glm::vec3> world = WorldPositions();
    if (world.empty()) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    // Starts from a real particle, since a box started at the origin would stretch to include it.
    Bounds box{world.front(), glm::vec3(0.0f)};
    float largest = 0.0f;
    for (size_t i = 0; i < world.size(); ++i) {
        box.Encapsulate(world[i]);
        largest = std::max(largest, SizeOf(particles_[i]));
    }
    // The box so far covers only centres; half the largest current size widens it on each side.
    box.extents += glm::vec3(largest * 0.5f);
    return box;
}

}  // namespace platform
