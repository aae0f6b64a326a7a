/*
 * Re-aims the object at a target's position every Update, or leaves it alone without one.
 */
#include "cameras/lookat.h"

#include "platform/scene/Fields.h"

namespace mudtruck {

void lookat::Visit(platform::FieldVisitor& v) {
    FIELDS(v, lookto);
}

void lookat::Update() {
    if (lookto) {
        transform().LookAt(lookto->position());
    }
}

}  // namespace mudtruck
