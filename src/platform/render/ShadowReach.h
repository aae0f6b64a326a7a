#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Bounds.h"

namespace platform {

// Where the shadows in the sun's map can fall: the boxes of the casters drawn into it, each
// drawn out along the sun's rays. A surface no such box reaches shows no shadow, so it is
// drawn without the map lookup. Filled while the map is drawn, asked while the frames that use
// that map are drawn, so the answer always matches the map's contents. World space, metres.
class ShadowReach {
public:
    // Forgets the casters. `ray` is the way light travels, as far as a shadow can reach.
    void Begin(glm::vec3 ray);
    void AddCaster(const Bounds& box);

    // Whether a caster's shadow can fall somewhere in `box`.
    bool CanFall(const Bounds& box) const;

    // Whether `box` moved along `ray` by t·ray, t in 0..1, meets `other`.
    static bool SweptMeets(const Bounds& box, glm::vec3 ray, const Bounds& other);

private:
    glm::vec3 ray_{0.0f};
    std::vector<Bounds> casters_;
    std::vector<Bounds> swept_;  // each caster's box grown to hold its whole sweep
};

}  // namespace platform
