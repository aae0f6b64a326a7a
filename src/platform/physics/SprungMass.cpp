/*
 * Splits a body's mass among its wheels by adding a linear tilt to even shares, then cutting
 * negative shares to zero and rescaling to the full mass.
 */
#include "platform/physics/SprungMass.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SolveSprungMasses(std::span<const glm::vec2> positions, float mass, std::span<float> shares) {
    const size_t n = std::min(positions.size(), shares.size());
    if (n == 0) {
        return;
    }
    // Minimum change from even shares subject to the balance conditions, in coordinates centred
    // on the wheels' middle: there the conditions decouple into a 2 × 2 system.
    double cx = 0.0, cz = 0.0;
    for (size_t i = 0; i < n; ++i) {
        cx += positions[i].x;
        cz += positions[i].y;
    }
    cx /= double(n);
    cz /= double(n);
    double sxx = 0.0, szz = 0.0, sxz = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double x = positions[i].x - cx, z = positions[i].y - cz;
        sxx += x * x;
        szz += z * z;
        sxz += x * z;
    }
    const double m = mass;
    const double det = sxx * szz - sxz * sxz;
    double mux = 0.0, muz = 0.0;
    // The determinant nears zero when the wheels lie in a line. Balance is then solved only along
    // the axis with more spread, and wheels at one point share evenly. Wheels at z = 1 and -3
    // under 1000 give muz = 125 and shares of 750 and 250.
    if (det > 1e-9 * (sxx + szz) * (sxx + szz)) {
        mux = (-cx * m * szz + cz * m * sxz) / det;
        muz = (-cz * m * sxx + cx * m * sxz) / det;
    } else if (sxx >= szz && sxx > 1e-12) {
        mux = -cx * m / sxx;
    } else if (szz > 1e-12) {
        muz = -cz * m / szz;
    }
    const auto share = [&](size_t i) {
        const double x = positions[i].x - cx, z = positions[i].y - cz;
        return std::max(0.0, m / double(n) + mux * x + muz * z);
    };
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        total += share(i);
    }
    // Clamping can push the total above the mass, so each share is scaled back by m / total.
    for (size_t i = 0; i < n; ++i) {
        shares[i] = total > 0.0 ? float(share(i) * m / total) : mass / float(n);
    }
}

}  // namespace platform
