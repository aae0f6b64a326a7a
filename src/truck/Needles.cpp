/*
 * Finds the truck once at start, then sets the needle's local rotation about z every frame from a
 * share of full scale times MaxAngle. The sign of MaxAngle sets the direction of the turn.
 */
#include "truck/Needles.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void Needles::Visit(platform::FieldVisitor& v) {
    FIELDS(v, MaxAngle, RPM, KMH, Input, Heat);
}

void Needles::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        myc = truck->GetComponent<VDX_CarControllerV3>();
    }
}

void Needles::Update() {
    if (myc) {
        transform().SetLocalRotation(platform::Euler(0.0f, 0.0f, Angle(*myc)));
    }
}

float Needles::Angle(const VDX_CarControllerV3& car) const {
    float angle = 0.0f;
    if (RPM) {
        // 3000 of 6000 rpm with a MaxAngle of -180 gives -90. With no flag on, the angle stays 0.
        angle = car.engineRPM / car.maxEngineRPM * MaxAngle;
    }
    if (KMH) {
        angle = car.speed / car.maxspeed * MaxAngle;
    }
    if (Input) {
        angle = car._gasInput() * MaxAngle;
    }
    if (Heat) {
        angle = car.EngineHeat / kFullHeat * MaxAngle;
    }
    return angle;
}

}  // namespace mudtruck
