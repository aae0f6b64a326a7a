/*
 * Moves a camera between view points by keeping one current view and easing towards it in
 * LateUpdate. Messages and direct calls only change which view is current, or start a timed
 * routine that changes it in steps; they don't move the camera themselves. Start has to run first,
 * since it checks the view list and fills the first three slots by name.
 */
#include "cameras/CameraViewGamepLay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

namespace {

platform::Transform* Named(const platform::Scene& scene, std::string_view name) {
    platform::GameObject* object = scene.Find(name);
    return object != nullptr ? &object->transform() : nullptr;
}

}  // namespace

void CameraViewGamepLay::Visit(platform::FieldVisitor& v) {
    FIELDS(v, offest, transitionSpeed, Target, delay);
}

void CameraViewGamepLay::Awake() {
    OnMessage("ExitMove", [this](const platform::MessageArg&) { ExitMove(); });
    OnMessage("BackFromExitMove", [this](const platform::MessageArg&) { BackFromExitMove(); });
    OnMessage("MovingDelay", [this](const platform::MessageArg&) { StartMovingDelay(); });
    // The index travels as the message's argument; a message with an argument of another type is
    // ignored.
    OnMessage("MoveToTarget", [this](const platform::MessageArg& arg) {
        if (const int* i = std::get_if<int>(&arg)) {
            MoveToTarget(*i);
        }
    });
}

void CameraViewGamepLay::Start() {
    if (Target.size() < kViews) {
        platform::Log::Error("CameraViewGamepLay on '" + gameObject().name() +
                             "': " + std::to_string(Target.size()) +
                             " view points, 6 needed; the camera stays where it is");
        // With the list empty every later MoveToTarget is out of range, so messages that still
        // arrive can't pick a view.
        Target.clear();
        SetEnabled(false);
        return;
    }
    const platform::Scene& scene = gameObject().scene();
    Target[2] = Named(scene, "indoorcamera");
    Target[0] = Named(scene, "CamSolPos");
    Target[1] = Named(scene, "CamHeadPos");
    // Must follow the lookup above, because ShowIndoor acts on whatever slot 2 holds.
    ShowIndoor(false);
    currentView = Target[0];
}

void CameraViewGamepLay::MoveToTarget(int i) {
    if (i >= 0 && size_t(i) < Target.size()) {
        currentView = Target[size_t(i)];
    }
}

void CameraViewGamepLay::ShowIndoor(bool shown) {
    if (Target.size() > 2 && Target[2]) {
        Target[2]->gameObject().SetActive(shown);
    }
}

void CameraViewGamepLay::ExitMove() {
    // Runs 0, 1, 2, 0 and so on, apart from the views that MoveToTarget or the routines choose.
    count = count == 2 ? 0 : count + 1;
    if (count == 0) {
        ShowIndoor(false);
        MoveToTarget(0);
    } else if (count == 1) {
        MoveToTarget(1);
    } else {
        // The current view is left alone here, so this camera goes on easing towards the view it
        // already had.
        ShowIndoor(true);
    }
}

void CameraViewGamepLay::BackFromExitMove() {
    StartRoutine(WayBack());
}

void CameraViewGamepLay::StartMovingDelay() {
    StartRoutine(MovingDelay());
}

// Each wait lasts `delay` seconds: with 1.0 the view becomes 5 at once, 4 after one second and 0
// after two.
platform::Routine CameraViewGamepLay::WayBack() {
    MoveToTarget(5);
    co_await platform::WaitForSeconds{delay};
    MoveToTarget(4);
    co_await platform::WaitForSeconds{delay};
    MoveToTarget(0);
}

platform::Routine CameraViewGamepLay::MovingDelay() {
    MoveToTarget(4);
    co_await platform::WaitForSeconds{delay};
    MoveToTarget(5);
    co_await platform::WaitForSeconds{delay};
    MoveToTarget(2);
}

glm::vec3 CameraViewGamepLay::GlideAngles(glm::vec3 current, glm::vec3 target, float t) {
    glm::vec3 glided;
    for (int axis = 0; axis < 3; ++axis) {
        // Wrapping the difference into 0..360 first lets one test find the shorter way. From 350
        // to 10 gives 20, a turn forward through 360; from 10 to 350 gives 340, which becomes -20.
        // The result may lie outside 0..360.
        float d = platform::Repeat(target[axis] - current[axis], 360.0f);
        if (d > 180.0f) {
            d -= 360.0f;
        }
        glided[axis] = current[axis] + d * t;
    }
    return glided;
}

void CameraViewGamepLay::LateUpdate() {
    if (!currentView) {
        return;
    }
    // The clamp keeps a long frame from overshooting the view. At speed 2 a frame of 0.02 s covers
    // 4% of what is left.
    const float t = platform::Clamp01(platform::Time::deltaTime() * transitionSpeed);
    platform::Transform& camera = transform();
    camera.SetPosition(glm::mix(camera.position(), currentView->position(), t));
    camera.SetEulerAngles(GlideAngles(camera.eulerAngles(), currentView->eulerAngles(), t));
}

}  // namespace mudtruck
