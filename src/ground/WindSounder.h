#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// Mountain wind: the volume of `mas` follows the player's truck's height above sea level,
// silent below kCalmBelow metres and rising linearly to full at kFullFrom metres. Sets the
// volume every frame; playing the (looping) source is left to the source itself.
class WindSounder : public platform::Component {
    MUD_COMPONENT(WindSounder)
public:
    static constexpr float kCalmBelow = 30.0f;  // metres
    static constexpr float kFullFrom = 45.0f;   // metres

    platform::Ref<platform::AudioSource> mas;
    platform::Ref<platform::Transform> pl;

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, mas); }
    void Start() override;
    void Update() override;

private:
    // 0 .. 1 at a height of `metres`.
    static float VolumeAt(float metres);
};

}  // namespace mudtruck
