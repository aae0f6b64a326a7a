#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ground/GroundMaterialFrictions.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace mudtruck {

// The table of ground surfaces the wheels read their grip from, one shared asset.
class VDX_GroundMaterials : public platform::Asset {
public:
    static constexpr std::string_view kResourcePath = "VDXAssets/VDX_GroundMaterials";

    std::vector<GroundMaterialFrictions> frictions;
    bool useTerrainSplatMapForGroundFrictions = false;
    platform::AssetRef<platform::PhysicMaterial> terrainPhysicMaterial;
    // For each terrain texture layer, the entry of `frictions` that applies.
    std::vector<int> terrainSplatMapIndex;

    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, frictions, useTerrainSplatMapForGroundFrictions, terrainPhysicMaterial,
               terrainSplatMapIndex);
    }

    // The shared table, loaded on first use with its sounds resolved. A table without entries
    // gets one firm entry, since the wheels fall back on entry 0.
    static std::shared_ptr<VDX_GroundMaterials> Instance();

private:
    void Resolve();

    bool resolved_ = false;
};

}  // namespace mudtruck
