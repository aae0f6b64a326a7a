#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// Snow that builds up on an object whose material has a snow shader: its "_SnowAmount"
// rises linearly from 0 to 20 (fully covered) over `coverTime` seconds once started, and
// stays there. Writes the renderer's own material instance, so other objects sharing the
// material keep theirs.
class CoverAPI : public platform::Component {
    MUD_COMPONENT(CoverAPI)
public:
    static constexpr float kFullCover = 20.0f;

    float coverTime = 5.0f;  // seconds to full cover
    bool autoStart = false;
    bool startCover = false;
    float currentCover = 0.0f;  // 0 .. kFullCover
    float t = 0.0f;             // progress, 0 .. 1 (a little above 1 once done)

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, coverTime, autoStart, startCover); }
    void Start() override;
    void Update() override;

    void SetSnow(float value);
    void SetColor(glm::vec4 color);

private:
    platform::Material* OwnMaterial();

    platform::MaterialPtr material_;
    bool refused_ = false;
};

}  // namespace mudtruck
