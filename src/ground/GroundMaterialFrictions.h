#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"

namespace mudtruck {

// The grip, damping, particles and sound of one surface, told apart by its physics material.
// A surface whose forward stiffness is below 1.0 is mud.
struct GroundMaterialFrictions {
    platform::AssetRef<platform::PhysicMaterial> groundMaterial;
    float forwardStiffness = 1.0f;
    float sidewaysStiffness = 1.0f;
    // Slip above which the surface's particles fly.
    float slip = 0.25f;
    float damp = 1.0f;
    // Template name of the particle object (data/templates).
    std::string groundParticles;
    // Filled from the file's sound name when the table is loaded (see VDX_GroundMaterials).
    std::shared_ptr<platform::AudioClip> groundSound;
    std::string groundSoundName;

    void Visit(platform::FieldVisitor& v) {
        FIELDS(v, groundMaterial, forwardStiffness, sidewaysStiffness, slip, damp, groundParticles);
        platform::Field(v, "groundSound", groundSoundName);
    }
};

}  // namespace mudtruck
