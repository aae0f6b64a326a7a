#pragma once

#include "platform/core/Component.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// A tyre drawn with its tread in the mesh: chevron lugs with gaps that show in the outline.
// Sets its object's mesh filter at Awake (adding one if there is none); the tyre turns about
// the object's x axis. Metres.
class TreadedTyre : public platform::Component {
    MUD_COMPONENT(TreadedTyre)
public:
    float diameter = 0.92f;  // over the lugs
    float width = 0.42f;

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, diameter, width); }
    void Awake() override;

    // The same tyre round the x axis through the origin, for whoever builds a wheel in code.
    static platform::MeshPtr Mesh(float diameter, float width);
};

}  // namespace mudtruck
