/*
 * Start gives the camera a trigger sphere and finds the follower and the truck. OnTriggerEnter
 * then does no more than set the timer, and Update turns it into motion, easing the follower's
 * local position aside while time is left and back to zero afterwards.
 */
#include "cameras/CamCover.h"

#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

namespace {

// Share of the remaining way covered per second: a frame of 0.05 s closes a tenth of the gap.
constexpr float kGlideRate = 2.0f;
// Compared with a squared distance, so it stands for 0.00001 m.
constexpr float kAtRest = 1e-10f;

}  // namespace

void CamCover::Visit(platform::FieldVisitor& v) {
    FIELDS(v, timer, myf, work);
}

void CamCover::Start() {
    platform::SphereCollider& sphere = gameObject().AddComponent<platform::SphereCollider>();
    sphere.radius = kRadius;
    sphere.isTrigger = true;
    // A trigger reports contacts only when a body carries it.
    gameObject().AddComponent<platform::Rigidbody>().isKinematic = true;
    if (platform::GameObject* follower = gameObject().scene().Find("CamFollower")) {
        myf = &follower->transform();
    }
    pl = gameObject().scene().FindWithTag("Player");
    work = true;
}

bool CamCover::Pushes(const platform::Collider& other, const platform::GameObject* player) {
    // Trigger volumes (rain, cooling, finish, dialogue) are not scenery.
    if (other.isTrigger || other.gameObject().CompareTag("Tree")) {
        return false;
    }
    // Compares the root, so touching a wheel or another part below the truck does not count as
    // scenery.
    return &other.transform().root().gameObject() != player;
}

void CamCover::OnTriggerEnter(platform::Collider& other) {
    if (Pushes(other, pl.get())) {
        // Restarts the three seconds instead of adding to them.
        timer = kShiftSeconds;
    }
}

void CamCover::Update() {
    if (!myf) {
        return;
    }
    const float seconds = platform::Time::deltaTime();
    const float glide = platform::Clamp01(seconds * kGlideRate);
    const glm::vec3 at = myf->localPosition();
    if (!work) {
        myf->SetLocalPosition(glm::vec3(0.0f));
        // Clears what is left of a push, so it does not resume when `work` is turned on again.
        timer = 0.0f;
    } else if (timer > 0.0f) {
        timer -= seconds;
        if (at.x != kShift) {
            myf->SetLocalPosition(glm::mix(at, glm::vec3(kShift, 0.0f, 0.0f), glide));
        }
    } else if (glm::dot(at, at) >= kAtRest) {
        myf->SetLocalPosition(glm::mix(at, glm::vec3(0.0f), glide));
    }
}

}  // namespace mudtruck
