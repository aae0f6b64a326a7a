/*
 * Keeps the camera behind a target, which is either set beforehand, found by the "Player" tag on
 * enabling, or taken from the spawn event. LateUpdate passes the frame time to Follow, which eases
 * heading and height separately, places the camera, aims it and lastly adds any shake. Collision
 * only raises the shake amount; Follow applies it and lets it fade.
 */
#include "vdx/VDX_Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

namespace {

// Shake in metres per km/h of impact speed, its cap, and how fast it dies away (per second).
constexpr float kShakePerImpact = 0.01f;
constexpr float kMaxShake = 0.3f;
constexpr float kShakeFade = 1.0f;

// The share of the remaining way covered in `seconds` at `damping` per second, the same
// whatever the frame rate.
float Approach(float damping, float seconds) {
    // Exponential decay makes the steps combine: at damping 2, half a second covers 1 - e^-1,
    // about 63% of the way, whether taken as one step or as thirty.
    return 1.0f - std::exp(-damping * seconds);
}

}  // namespace

void VDX_Camera::Visit(platform::FieldVisitor& v) {
    FIELDS(v, target, distance, height, heightDamping, rotationDamping, lookAtHeight);
}

void VDX_Camera::OnEnable() {
    spawnHandler_ = VDX_CarControllerV3::OnVDXPlayerSpawned.Add(
        [this](VDX_CarControllerV3& car) { TakePlayer(car); });
    if (!target) {
        if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
            target = truck->transform();
        }
    }
}

void VDX_Camera::OnDisable() {
    // The event is shared by the whole program and its handler captures `this`, so it has to be
    // removed before the camera goes away.
    VDX_CarControllerV3::OnVDXPlayerSpawned.Remove(spawnHandler_);
}

void VDX_Camera::TakePlayer(VDX_CarControllerV3& car) {
    // The spawn event also reports trucks of other scenes; those, and later spawns once a target
    // is held, are ignored.
    if (!target && &car.gameObject().scene() == &gameObject().scene()) {
        target = car.transform();
    }
}

void VDX_Camera::LateUpdate() {
    Follow(platform::Time::deltaTime());
}

void VDX_Camera::Follow(float seconds) {
    if (!target) {
        return;
    }
    platform::Transform& camera = transform();
    const glm::vec3 goal = target->position();
    const float yaw = camera.eulerAngles().y;
    const float wantedYaw = target->eulerAngles().y;
    const float newYaw =
        yaw + platform::DeltaAngle(yaw, wantedYaw) * Approach(rotationDamping, seconds);
    const float newHeight =
        platform::Lerp(camera.position().y, goal.y + height, Approach(heightDamping, seconds));
    glm::vec3 place = goal - platform::Forward(platform::Euler(0.0f, newYaw, 0.0f)) * distance;
    place.y = newHeight;
    const glm::vec3 lookAt = goal + glm::vec3(0.0f, lookAtHeight, 0.0f);
    camera.SetPosition(place);
    camera.LookAt(lookAt);
    if (shake_ > 0.0f) {
        // Added after LookAt, so the shake shifts the camera without changing the rotation just
        // aimed from the steady place.
        camera.SetPosition(place + platform::Random::InsideUnitSphere() * shake_);
        shake_ = platform::MoveTowards(shake_, 0.0f, kShakeFade * seconds);
    }
}

void VDX_Camera::Collision(const platform::Collision& collision) {
    const float impact = glm::length(collision.relativeVelocity) * 3.6f;
    // The larger shake wins, so a light knock cannot shorten a strong one. An impact of 10 m/s is
    // 36 km/h, which gives 0.36, capped to 0.3 and gone after 0.3 seconds.
    shake_ = std::max(shake_, std::min(impact * kShakePerImpact, kMaxShake));
}

}  // namespace mudtruck
