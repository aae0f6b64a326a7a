#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/ParticleModules.h"
#include "platform/render/Renderer.h"

namespace platform {

// Emits and moves particles once per frame (after LateUpdate's other work has set the
// rates) and is drawn as camera-facing squares, blended back to front. The material's main
// texture shapes each particle; without one they are soft round puffs.
class ParticleSystem final : public Renderer {
    MUD_COMPONENT(ParticleSystem)
public:
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    void Play() { playing_ = true; }
    // Stops emitting; the living particles finish their lives.
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emission.enabled; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the particles by `seconds`: ageing, gravity, motion, then emission.
    void Simulate(float seconds);

    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    // Where each particle is, in world space, in the order of particles().
    std::vector<glm::vec3> WorldPositions() const;

    Bounds bounds() override;
    bool billboards() const override { return true; }

private:
    void Spawn();
    float NextRandom();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.0f;
    uint32_t random_ = 0x2545f491u;
};

}  // namespace platform
