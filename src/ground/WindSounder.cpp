/*
 * Start looks up the object tagged "Player" once, and Update turns its height into a volume;
 * without a player or a source the volume is left as it is.
 */
#include "ground/WindSounder.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void WindSounder::Start() {
    if (platform::GameObject* player = gameObject().scene().FindWithTag("Player")) {
        pl = player->transform();
    }
}

void WindSounder::Update() {
    if (mas && pl) {
        mas->volume = VolumeAt(pl->position().y);
    }
}

float WindSounder::VolumeAt(float metres) {
    if (metres < kCalmBelow) {
        return 0.0f;
    }
    if (metres < kFullFrom) {
        // At 36 metres this gives (36 - 30) / (45 - 30) = 0.4.
        return (metres - kCalmBelow) / (kFullFrom - kCalmBelow);
    }
    return 1.0f;
}

}  // namespace mudtruck
