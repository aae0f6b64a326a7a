#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "ground/TerrainPatch.h"
#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace platform {
class Scene;
class Terrain;
}  // namespace platform

namespace mudtruck {

// Which ground texture lies where on a terrain. On the terrain's object it paints the layer
// weights from scene data: everything layer 0, then each patch, in order, all its own layer.
// The wheels read the weights back with GetTextureMix.
class TerrainSurface : public platform::Component {
    MUD_COMPONENT(TerrainSurface)
public:
    int alphamapResolution = 64;
    int layerCount = 1;
    std::vector<TerrainPatch> patches;

    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, alphamapResolution, layerCount, patches);
    }
    void Awake() override;

    // The weight of every texture layer, in layer order, in the one alphamap cell under
    // `worldPos` on the active scene's terrain; empty without a terrain, without layers or
    // off the terrain.
    static std::vector<float> GetTextureMix(glm::vec3 worldPos);
    static std::vector<float> GetTextureMix(platform::Terrain& terrain, glm::vec3 worldPos);
    // The same into `mix`, whose storage is kept from call to call (every wheel, every step).
    static void GetTextureMix(platform::Terrain& terrain, glm::vec3 worldPos,
                              std::vector<float>& mix);
    // The first active terrain of `scene`, or nullptr.
    static platform::Terrain* ActiveTerrain(const platform::Scene& scene);

private:
    std::vector<float> Paint(glm::vec3 size) const;
};

}  // namespace mudtruck
