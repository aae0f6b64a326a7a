/*
 * Moves a camera rig between views: 0 behind the truck, 1 at "CamHeadPos", 2 at "CamSearchPos" and
 * 3 in the cab. ActiveSelector sets up a view by choosing parents and `Target`; Update then eases
 * the rig towards that target and applies the player's drag to CamRotator, the rig's first child.
 * In the cab `Target` is empty and the rig hangs from the driver's head instead. Start has to find
 * the rig, its view point and the main camera first, or the component disables itself.
 */
#include "cameras/Camer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "cameras/CamCaster.h"
#include "cameras/CamCover.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "vdx/VDX_Camera.h"

namespace mudtruck {

namespace {

// How far the follower stands behind and above "CamHeadPos" in view 1, metres.
constexpr float kHeadDistance = 1.5f;
constexpr float kHeadHeight = 0.5f;
// The rig jumps onto its view point within this distance (metres) and angle (degrees).
constexpr float kSnapDistance = 0.05f;
constexpr float kSnapAngle = 3.0f;
// Shares of the remaining distance and angle closed per second; at 0.02 s a frame, a tenth of the
// distance and a fifth of the angle.
constexpr float kFollowRate = 5.0f;
constexpr float kTurnRate = 10.0f;
// The spare head point sits this far below the driver's head, metres.
constexpr float kSpareDrop = 0.4f;

platform::Transform* Named(const platform::Scene& scene, std::string_view name) {
    platform::GameObject* object = scene.Find(name);
    return object != nullptr ? &object->transform() : nullptr;
}

}  // namespace

void Camer::Visit(platform::FieldVisitor& v) {
    FIELDS(v, HeadSearch, CamSol, CamTop, CamObj, Target, DriverHead, CamRotator, lastState,
           smooth);
}

void Camer::Awake() {
    OnMessage("CamChanger", [this](const platform::MessageArg&) { CamChanger(); });
    OnMessage("StartCounting", [this](const platform::MessageArg&) { StartCounting(); });
    OnMessage("StopCount", [this](const platform::MessageArg&) { StopCount(); });
}

void Camer::Start() {
    const platform::Scene& scene = gameObject().scene();
    CamObj = Named(scene, "CamObj");
    if (platform::Camera* main = platform::Camera::main()) {
        platform::GameObject& camera = main->gameObject();
        camera_ = &camera.transform();
        cover_ = &camera.AddComponent<CamCover>();
        camera.AddComponent<CamCaster>();
        // A follower already set through the fields is kept; otherwise the one on the main camera
        // is used.
        if (!smooth) {
            smooth = camera.GetComponent<VDX_Camera>();
        }
    }
    FindViewPoints();
    if (!CamObj || !CamSol || CamObj->childCount() == 0 || !camera_) {
        platform::Log::Error(
            "Camer: the scene lacks the camera rig, its view points or a main "
            "camera; the camera stays where it is");
        // Update uses CamObj and CamRotator without checking them, so it must not run when the rig
        // is incomplete.
        SetEnabled(false);
        return;
    }
    CamRotator = &CamObj->GetChild(0);
    ActiveSelector(0);
    MakeSpareHead();
}

void Camer::FindViewPoints() {
    const platform::Scene& scene = gameObject().scene();
    HeadSearch = Named(scene, "CamSearchPos");
    CamSol = Named(scene, "CamSolPos");
    CamTop = Named(scene, "CamHeadPos");
    if (scene.FindWithTag("Driver") != nullptr) {
        DriverHead = Named(scene, "DriverHeadCamera");
    }
}

void Camer::MakeSpareHead() {
    if (!DriverHead) {
        return;  // no head to stand below: the driver view is left out
    }
    // Hangs from the head's root, not from the head, so it can still serve as the view point when
    // the head object itself is switched off.
    platform::GameObject& spare =
        gameObject().scene().CreateObject("headyedek", &DriverHead->root());
    spare.transform().SetPosition(DriverHead->position() - glm::vec3(0.0f, kSpareDrop, 0.0f));
    spare.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    headyedek = &spare;
}

platform::Transform* Camer::DriverPoint() const {
    if (DriverHead && DriverHead->gameObject().activeInHierarchy()) {
        return DriverHead.get();
    }
    return headyedek ? &headyedek->transform() : nullptr;
}

void Camer::ActiveSelector(int x) {
    if (!CamObj || !camera_) {
        return;
    }
    if (x == 3) {
        platform::Transform* head = DriverPoint();
        // Nothing has been changed at this point, so without a head the current view simply stays.
        if (head == nullptr) {
            return;
        }
        lastState = 3;
        // With no target FollowTarget leaves the rig alone, and it moves with the head it is
        // attached to below.
        Target = nullptr;
        if (smooth) {
            smooth->SetEnabled(false);
        }
        // The chain becomes head, rig, CamRotator, camera. With zero offsets the camera sits at
        // the head, while the drag can still turn it through CamRotator.
        camera_->SetParent(CamRotator.get(), false);
        camera_->SetLocalPosition(glm::vec3(0.0f));
        camera_->SetLocalEulerAngles(glm::vec3(0.0f));
        CamObj->SetParent(head, false);
        CamObj->SetLocalPosition(glm::vec3(0.0f));
        CamObj->SetLocalEulerAngles(glm::vec3(0.0f));
    } else {
        camera_->SetParent(nullptr, true);
        // Takes the rig off the driver's head and puts it beside CamSol, from where FollowTarget
        // moves it to the new target.
        CamObj->SetParent(CamSol->parent(), true);
        // Only the follower moves the free camera, so it must run in every chase view.
        if (smooth) {
            smooth->SetEnabled(true);
        }
        if (x == 2) {
            // The search view does not touch lastState, which goes on naming the view chosen
            // before it.
            Target = HeadSearch;
        } else {
            lastState = x;
            if (x == 1) {
                Target = CamTop;
                if (smooth) {
                    smooth->distance = kHeadDistance;
                    smooth->height = kHeadHeight;
                }
            } else if (x == 0) {
                Target = CamSol;
            }
        }
    }
    // The cover pushes the camera off scenery; inside the cab there is nothing to push.
    if (cover_) {
        cover_->work = x != 3;
    }
}

// Steps through the views 0, 1, 3 and back to 0, leaving out 3 when there is no driver point. The
// search view ignores the request. Testing `Target` before each comparison matters in the cab,
// where it is empty and would otherwise equal a view point the scene lacks.
void Camer::CamChanger() {
    if (Target && Target == HeadSearch) {
        return;
    }
    if (Target && Target == CamSol) {
        ActiveSelector(1);
    } else if (Target && Target == CamTop) {
        // In the cab `Target` is empty, so the disabled follower is what tells that view apart.
        ActiveSelector(DriverPoint() != nullptr ? 3 : 0);
    } else if (smooth && !smooth->enabled()) {
        ActiveSelector(0);
    }
}

// Begins a drag with the finger that touched down in this frame, the last one if there are
// several. With none, dragFinger_ stays -1 and the mouse is followed. The finger must be settled
// before PointerPosition is asked for the starting point.
void Camer::StartCounting() {
    dragFinger_ = -1;
    for (const platform::Touch& touch : platform::Input::touches()) {
        if (touch.phase == platform::TouchPhase::Began) {
            dragFinger_ = touch.fingerId;
        }
    }
    startPos = PointerPosition();
    Clicked = true;
    // Runs down in EndDrag, so the delay is counted from the release, not from the press.
    Counter = kTurnBackDelay;
}

void Camer::StopCount() {
    Clicked = false;
}

glm::vec3 Camer::PointerPosition() const {
    for (const platform::Touch& touch : platform::Input::touches()) {
        if (touch.fingerId == dragFinger_) {
            return glm::vec3(touch.position, 0.0f);
        }
    }
    return glm::vec3(platform::Input::mousePosition(), 0.0f);
}

void Camer::Update() {
    const float seconds = platform::Time::deltaTime();
    if (platform::Input::GetKeyDown("x")) {
        ActiveSelector(3);
    }
    FollowTarget(seconds);
    if (Clicked) {
        Drag(seconds);
    } else {
        EndDrag(seconds);
    }
}

void Camer::FollowTarget(float seconds) {
    if (!Target) {
        return;
    }
    platform::Transform& rig = *CamObj;
    const glm::vec3 goal = Target->position();
    if (glm::distance(rig.position(), goal) > kSnapDistance) {
        // Clamping the share to 1 keeps a long frame from carrying the rig past its goal.
        rig.SetPosition(glm::mix(rig.position(), goal, platform::Clamp01(seconds * kFollowRate)));
    } else {
        rig.SetPosition(goal);
    }
    if (platform::Angle(rig.forward(), Target->forward()) > kSnapAngle) {
        rig.SetRotation(platform::Nlerp(rig.rotation(), Target->rotation(),
                                        platform::Clamp01(seconds * kTurnRate)));
    } else {
        rig.SetRotation(Target->rotation());
    }
}

// Moving the pointer right lowers the yaw, by one degree per second for each unit moved. The
// driver view holds it near straight ahead: from 330, a move of 480 to the right in 1/60 s gives
// 322, which is raised to 325; from 30, the same move left gives 38, which is cut to 35.
float Camer::DragYaw(float yaw, float fromX, float toX, float seconds, bool driverView) {
    float y = yaw + (fromX - toX) * seconds;
    if (driverView) {
        if (y > 320.0f && y < 360.0f) {
            y = std::max(y, 325.0f);
        } else if (y < 40.0f) {
            // The lower bound is below zero so that a drag can cross straight ahead into the
            // angles just under 360.
            y = std::clamp(y, -1.0f, 35.0f);
        }
    }
    return y;
}

void Camer::Drag(float seconds) {
    const glm::vec3 pointer = PointerPosition();
    const float y =
        DragYaw(CamRotator->localEulerAngles().y, startPos.x, pointer.x, seconds, lastState == 3);
    CamRotator->SetLocalEulerAngles({0.0f, y, 0.0f});
    // The next frame then counts just the movement since this one.
    startPos = pointer;
}

// Turns towards whichever of 0 and 360 is nearer, both being straight ahead: 10 falls to 0, while
// 350 rises to 360 instead of unwinding through 180.
glm::vec3 Camer::TurnBack(glm::vec3 euler, float seconds) {
    const glm::vec3 straight = euler.y <= 180.0f ? glm::vec3(0.0f) : glm::vec3(0.0f, 360.0f, 0.0f);
    return platform::MoveTowards(euler, straight, kTurnBackRate * seconds);
}

void Camer::EndDrag(float seconds) {
    // Holds the dragged angle until the delay has passed, then turns back a little each frame.
    if (Counter > 0.0f) {
        Counter -= seconds;
        return;
    }
    const glm::vec3 euler = CamRotator->localEulerAngles();
    if (euler.y != 0.0f) {
        CamRotator->SetLocalEulerAngles(TurnBack(euler, seconds));
    }
}

}  // namespace mudtruck
