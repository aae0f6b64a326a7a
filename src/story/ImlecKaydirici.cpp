/*
 * Moves the pointer a little each frame and puts it back at the start once it has arrived. Both
 * points are read afresh every frame, so they may move.
 */
#include "story/ImlecKaydirici.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

void ImlecKaydirici::Visit(platform::FieldVisitor& v) {
    FIELDS(v, TargetPoint, StartPoint, speed);
}

void ImlecKaydirici::Update() {
    if (!TargetPoint || !StartPoint) {
        // Logged once per component, not once per frame; sliding begins if both points are set
        // later.
        if (!reported_) {
            reported_ = true;
            platform::Log::Error("ImlecKaydirici on '" + gameObject().name() +
                                 "': no start or target point; the pointer stays where it is");
        }
        return;
    }
    const glm::vec3 target = TargetPoint->position();
    // At speed 1, a frame of 0.02 s moves it 0.02 units; within 0.03 of the target it jumps back
    // instead.
    if (glm::distance(transform().position(), target) > kArrived) {
        transform().SetPosition(platform::MoveTowards(transform().position(), target,
                                                      speed * platform::Time::deltaTime()));
    } else {
        transform().SetPosition(StartPoint->position());
    }
}

}  // namespace mudtruck
