#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace platform {

// Deterministic value noise for generated textures and terrain; it has no state of its own,
// so it never disturbs the engine's random sequence.
class Noise {
public:
    // Hash of a lattice point, 0..1.
    static float Lattice(int x, int y, uint32_t seed);
    // Smooth noise 0..1 at (x, y) in lattice units, repeating every `period` units along
    // each axis (0: never repeats).
    static float Value(float x, float y, glm::ivec2 period, uint32_t seed);
    // Sum of `octaves` layers of Value, each twice as fine and half as strong; 0..1.
    static float Fractal(float x, float y, glm::ivec2 period, int octaves, uint32_t seed);
};

}  // namespace platform
