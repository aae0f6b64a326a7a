/*
 * Reads the marker's position relative to the marker's own parent and hands it to the body once at
 * start, so moving the marker later changes nothing.
 */
#include "truck/CenterofMess.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace mudtruck {

void CenterofMess::Start() {
    auto* body = gameObject().GetComponent<platform::Rigidbody>();
    if (body == nullptr || !Com) {
        platform::Log::Error("CenterofMess on " + gameObject().name() +
                             " needs a Rigidbody on its object and a Com marker");
        return;
    }
    body->SetCenterOfMass(Com->localPosition());
}

}  // namespace mudtruck
