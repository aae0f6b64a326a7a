/*
 * Passes contact with mud or water on to the surface that was touched, at intervals set by a
 * countdown. The trigger callbacks remember the surface, and LateUpdate presses into it whenever
 * the countdown has run out. The body flag picks the mode: a wheel works on a VertexEditer and
 * changes the truck's drag, the body works on a VertexEditWater and leaves drag alone.
 */
#include "ground/WheelMudder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

void WheelMudder::Visit(platform::FieldVisitor& v) {
    FIELDS(v, performance, body);
}

void WheelMudder::Start() {
    // Replaces any interval loaded through Visit, so the scene's value has no effect after this
    // point.
    performance = 0.3f;
    if (body) {
        mycol = gameObject().GetComponent<platform::BoxCollider>();
    } else {
        myc = gameObject().GetComponent<platform::WheelCollider>();
    }
}

// The surface is kept after the contact ends, since OnTriggerExit only takes the drag back.
void WheelMudder::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& object = other.gameObject();
    if (!body && object.CompareTag("Wheel")) {
        vrt = object.GetComponent<VertexEditer>();
        AddTruckDrag(kMudDrag);
    } else if (body && object.CompareTag("Water")) {
        auto* water = object.GetComponent<VertexEditWater>();
        if (wtr.get() != water) {
            wtr = water;
        }
    }
}

void WheelMudder::OnTriggerExit(platform::Collider& other) {
    if (!body && other.gameObject().CompareTag("Wheel")) {
        AddTruckDrag(-kMudDrag);
    }
}

// Drag adds up per wheel: two wheels in mud give 0.5 extra. Each exit subtracts what its entry
// added, so the calls must stay paired.
void WheelMudder::AddTruckDrag(float amount) {
    if (auto* truck = transform().root().gameObject().GetComponent<platform::Rigidbody>()) {
        truck->drag += amount;
    }
}

void WheelMudder::LateUpdate() {
    const float frame = platform::Time::deltaTime();
    if (timer <= 0.0f && vrt && !body) {
        // Caps only the upper end: 100 becomes 40, while a negative reverse speed passes
        // unchanged.
        rpm = std::min(myc->rpm(), kMaxRpm);
        vrt->ApplyMud(transform(), rpm, performance, myc->radius);
        timer = performance;
    } else {
        timer -= frame;
    }
    if (!body) {
        return;
    }
    if (timer <= 0.0f && wtr) {
        wtr->ApplyMud(transform(), kMaxRpm, performance, *mycol);
        timer = performance;
    } else {
        timer -= frame;
    }
}

}  // namespace mudtruck
