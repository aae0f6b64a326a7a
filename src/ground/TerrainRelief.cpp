/*
 * Builds a terrain's height samples from a base height and a list of ramps, once, at Awake. Awake
 * walks the square sample grid, asks HeightAt for the metres at each sample and stores them as
 * fractions of the terrain's height. Samples outside that range are cut off and reported once for
 * the whole terrain.
 */
#include "ground/TerrainRelief.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Terrain.h"

namespace mudtruck {

void TerrainRelief::Awake() {
    platform::Terrain* terrain = gameObject().GetComponent<platform::Terrain>();
    if (terrain == nullptr) {
        platform::Log::Error("TerrainRelief on '" + gameObject().name() +
                             "': needs a Terrain on the same object; the ground keeps its shape");
        return;
    }
    platform::TerrainData& data = *terrain->terrainData();
    const int n = data.resolution();
    const glm::vec3 size = data.size();
    std::vector<float> heights;
    heights.reserve(size_t(n) * size_t(n));
    bool clipped = false;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Samples lie on both edges, hence n - 1: 5 samples over 100 m stand at 0, 25, 50, 75
            // and 100 m.
            const glm::vec2 local{float(i) / float(n - 1) * size.x,
                                  float(j) / float(n - 1) * size.z};
            const float height = size.y > 0.0f ? HeightAt(local) / size.y : 0.0f;
            clipped = clipped || height < 0.0f || height > 1.0f;
            heights.push_back(platform::Clamp01(height));
        }
    }
    if (clipped) {
        platform::Log::Error("TerrainRelief on '" + gameObject().name() + "': heights outside 0.." +
                             std::to_string(size.y) + " m of the terrain were cut off");
    }
    data.SetHeights(std::move(heights));
}

float TerrainRelief::HeightAt(glm::vec2 local) const {
    float height = baseHeight;
    for (const TerrainRamp& ramp : ramps) {
        const glm::vec2 lo = glm::min(ramp.from, ramp.to);
        const glm::vec2 hi = glm::max(ramp.from, ramp.to);
        if (local.x < lo.x || local.x > hi.x || local.y < lo.y || local.y > hi.y) {
            continue;
        }
        // A ramp from z 10 to z 20 rising from 0 to 4 m gives 2 m at z 15. One with no depth in z
        // takes its start height, which avoids dividing by zero.
        const float t = hi.y > lo.y ? (local.y - lo.y) / (hi.y - lo.y) : 0.0f;
        height = ramp.startHeight + (ramp.endHeight - ramp.startHeight) * t;
    }
    return height;
}

}  // namespace mudtruck
