#pragma once

#include <glm/vec2.hpp>
#include <span>

namespace platform {

// Shares `mass` among wheels at `positions` (across and along the body, relative to its centre
// of mass) so that the shares sum to the mass and balance about the centre of mass, staying as
// even as possible. Shares never go negative.
void SolveSprungMasses(std::span<const glm::vec2> positions, float mass, std::span<float> shares);

}  // namespace platform
