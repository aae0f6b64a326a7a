#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// A view switcher for the camera it sits on: glides the camera's position and orientation
// towards the current view point every frame, after everything else has moved. Views 0, 1
// and 2 are the objects "CamSolPos", "CamHeadPos" and "indoorcamera"; 3 to 5 come from the
// scene, 4 and 5 being the stops of the timed way out and way back.
class CameraViewGamepLay : public platform::Component {
    MUD_COMPONENT(CameraViewGamepLay)
public:
    static constexpr size_t kViews = 6;

    glm::vec3 offest{0.0f};
    float transitionSpeed = 2.0f;
    std::vector<platform::Ref<platform::Transform>> Target;
    float delay = 1.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void MoveToTarget(int i);
    // Steps through views 0 -> 1 -> "indoorcamera" shown -> 0.
    void ExitMove();
    // Back to view 0 by way of views 5 and 4.
    void BackFromExitMove();
    // Out to view 2 by way of views 4 and 5.
    void StartMovingDelay();

    platform::Transform* current() const { return currentView.get(); }

    // Euler angles a fraction `t` of the shorter way from `current` to `target`, per axis.
    static glm::vec3 GlideAngles(glm::vec3 current, glm::vec3 target, float t);

private:
    platform::Routine WayBack();
    platform::Routine MovingDelay();
    void ShowIndoor(bool shown);

    int count = 0;
    platform::Ref<platform::Transform> currentView;
};

}  // namespace mudtruck
