/*
 * Hashes integer lattice points and blends between them to give repeatable noise. Value wraps the
 * four corners of a cell before hashing, and Fractal sums Value at doubling frequencies.
 */
#include "platform/render/Noise.h"

#include <cmath>

namespace platform {
namespace {

int Wrap(int value, int period) {
    if (period <= 0) {
        return value;
    }
    const int wrapped = value % period;
    // The remainder keeps the sign of the value: -1 with period 4 gives -1, moved up to 3.
    return wrapped < 0 ? wrapped + period : wrapped;
}

float Fade(float t) {
    // The slope is zero at both ends, so neighbouring cells join without a crease.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Noise::Lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0xffffffu);
}

float Noise::Value(float x, float y, glm::ivec2 period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = Fade(x - fx), ty = Fade(y - fy);
    const int x0 = Wrap(ix, period.x), x1 = Wrap(ix + 1, period.x);
    const int y0 = Wrap(iy, period.y), y1 = Wrap(iy + 1, period.y);
    const float bottom =
        Lattice(x0, y0, seed) + (Lattice(x1, y0, seed) - Lattice(x0, y0, seed)) * tx;
    const float top = Lattice(x0, y1, seed) + (Lattice(x1, y1, seed) - Lattice(x0, y1, seed)) * tx;
    return bottom + (top - bottom) * ty;
}

float Noise::Fractal(float x, float y, glm::ivec2 period, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += Value(x, y, period, seed + uint32_t(octave) * 101u) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // The period grows with the coordinates, so every octave still repeats over the original
        // span.
        period *= 2;
        weight *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace platform
