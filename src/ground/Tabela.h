#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// A guide-sign spawner at a bend or junction: while its marker (a TabelaFoot on a rendered
// child) is on screen, it sends a sign (`TabelaObjer`, carrying a TabelaObj) along `Path`
// every kInterval seconds. Off screen the countdown waits where it stopped and no sign goes.
class Tabela : public platform::Component {
    MUD_COMPONENT(Tabela)
public:
    static constexpr float kInterval = 2.0f;  // seconds between signs

    std::vector<platform::Ref<platform::Transform>> Path;
    platform::Ref<platform::GameObject> TabelaObjer;
    float timer = 0.0f;  // seconds until the next sign may go
    bool work = false;   // the marker was drawn since the last frame

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, Path, TabelaObjer, timer, work); }
    void Update() override;

    void Uret();
    // The point at `fraction` (0 the first path point, 1 the last) along a smooth curve
    // through the path's points; this object's position without any.
    glm::vec3 PointAt(float fraction) const;
};

}  // namespace mudtruck
