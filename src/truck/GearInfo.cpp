/*
 * Finds the label and the truck once at start, then rewrites the label every frame while both
 * exist. The tests in Letter stand in order of priority: the first flag that is set decides.
 */
#include "truck/GearInfo.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void GearInfo::Start() {
    txt = gameObject().GetComponent<platform::Text>();
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        myc = truck->GetComponent<VDX_CarControllerV3>();
    }
}

void GearInfo::Update() {
    if (txt && myc) {
        txt->text = Letter(*myc);
    }
}

std::string GearInfo::Letter(const VDX_CarControllerV3& car) {
    if (car.ParkPos) {
        return "P";
    }
    if (car.reversele) {
        return "R";
    }
    if (car.applyEngineTorqueToExtraRearWheelColliders) {
        return "H";
    }
    if (car.NullPos) {
        return "N";
    }
    // Gears count from 0, so gear 0 reads "D1".
    return "D" + std::to_string(car.currentGear + 1);
}

}  // namespace mudtruck
