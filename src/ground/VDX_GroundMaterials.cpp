/*
 * Hands out the shared ground table and turns each entry's sound name into a clip. `resolved_`
 * lives in the table itself, so the work is done once however many wheels ask for it.
 */
#include "ground/VDX_GroundMaterials.h"

#include "ground/GroundSounds.h"
#include "platform/core/Log.h"

namespace mudtruck {

std::shared_ptr<VDX_GroundMaterials> VDX_GroundMaterials::Instance() {
    auto table = platform::Resources::Load<VDX_GroundMaterials>(kResourcePath);
    if (!table->resolved_) {
        table->Resolve();
    }
    return table;
}

void VDX_GroundMaterials::Resolve() {
    resolved_ = true;
    if (frictions.empty()) {
        platform::Log::Error(std::string(kResourcePath) +
                             ": no ground materials; every surface counts as firm ground");
        frictions.emplace_back();
    }
    for (GroundMaterialFrictions& ground : frictions) {
        if (ground.groundSoundName.empty()) {
            // An entry without a name keeps the `groundSound` it already has.
            continue;
        }
        // The sounds made in code come first; a clip asset is loaded only when they have none of
        // that name.
        ground.groundSound = GroundSounds::Make(ground.groundSoundName);
        if (ground.groundSound == nullptr) {
            // Not one of ours: a clip asset (data/resources/<name>.json naming a sound file).
            ground.groundSound =
                platform::Resources::Load<platform::AudioClip>(ground.groundSoundName);
        }
    }
}

}  // namespace mudtruck
