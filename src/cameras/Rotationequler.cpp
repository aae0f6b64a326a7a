/*
 * Copies another transform's world rotation every Update; without a source the object keeps its
 * own.
 */
#include "cameras/Rotationequler.h"

#include "platform/scene/Fields.h"

namespace mudtruck {

void Rotationequler::Visit(platform::FieldVisitor& v) {
    FIELDS(v, ornek);
}

void Rotationequler::Update() {
    if (ornek) {
        transform().SetRotation(ornek->rotation());
    }
}

}  // namespace mudtruck
