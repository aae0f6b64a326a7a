/*
 * Runs the crow's arrival as one routine: Start launches it if all three references are set, and
 * it makes the copy and then moves it once per frame. The place is worked out from the time flown,
 * not from the last place, so FlyFrom and Perch may move during the flight. The routine ends when
 * the crow lands or is destroyed, or when either point goes away.
 */
#include "winch/CrowFlight.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectCopier.h"

namespace mudtruck {

namespace {

constexpr float kFlapDegrees = 40.0f;

// Where the crow is at `t` (0..1) of its flight: a falling arc that slows towards the perch.
glm::vec3 Arc(glm::vec3 from, glm::vec3 to, float arcHeight, float t) {
    // Halfway in time eased is 0.75, so the crow is three quarters along and, with an arcHeight of
    // 1.5, 1.5 × 4 × 0.75 × 0.25 = 1.125 m above the straight line.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    return glm::mix(from, to, eased) +
           glm::vec3(0.0f, arcHeight * 4.0f * eased * (1.0f - eased), 0.0f);
}

}  // namespace

void CrowFlight::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Crow, FlyFrom, Perch, delay, flightSeconds, flapsPerSecond, arcHeight);
}

void CrowFlight::Start() {
    if (Crow && FlyFrom && Perch) {
        StartRoutine(Arrive(), "Arrive");
    }
}

platform::Routine CrowFlight::Arrive() {
    co_await platform::WaitForSeconds{delay};
    platform::Ref<platform::GameObject> crow = &platform::ObjectCopier::Instantiate(
        *Crow, gameObject().scene(), {FlyFrom->position(), {}, nullptr});
    float flown = 0.0f;
    while (crow && !crow->IsDestroyed()) {
        if (!FlyFrom || !Perch) {
            co_return;
        }
        flown += platform::Time::deltaTime();
        // A flight time of 0 puts the crow on the perch in the first frame and avoids the
        // division.
        const float t = flightSeconds > 0.0f ? platform::Clamp01(flown / flightSeconds) : 1.0f;
        Place(*crow, t);
        if (t >= 1.0f) {
            // The last beat may have stopped halfway, so the wings are levelled.
            Flap(*crow, 0.0f);
            co_return;
        }
        Flap(*crow, kFlapDegrees * std::sin(flown * flapsPerSecond * 2.0f * glm::pi<float>()));
        co_await platform::NextFrame{};
    }
}

void CrowFlight::Place(platform::GameObject& crow, float t) {
    const glm::vec3 from = FlyFrom->position();
    const glm::vec3 to = Perch->position();
    const glm::vec3 here = Arc(from, to, arcHeight, t);
    const glm::vec3 ahead = Arc(from, to, arcHeight, std::min(t + 0.02f, 1.0f)) - here;
    glm::vec3 heading(ahead.x, 0.0f, ahead.z);
    // At t = 1 there is no way left ahead, so the straight line from start to perch gives the
    // heading.
    if (glm::dot(heading, heading) < 1e-10f) {
        heading = glm::vec3(to.x - from.x, 0.0f, to.z - from.z);
    }
    crow.transform().SetPositionAndRotation(here, platform::LookRotation(heading));
}

void CrowFlight::Flap(platform::GameObject& crow, float degrees) {
    if (platform::Transform* left = crow.transform().Find("Wing L")) {
        left->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
    if (platform::Transform* right = crow.transform().Find("Wing R")) {
        right->SetLocalEulerAngles({0.0f, 0.0f, -degrees});
    }
}

}  // namespace mudtruck
