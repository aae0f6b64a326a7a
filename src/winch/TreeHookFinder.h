#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

class VDX_CarControllerV3;

// The anchor search on the stage display's root: the search button (and the key "f") opens
// the camera's search view with a pulsing marker over every tree that could hold the rope,
// closes it again, and unties a tied rope. More than a second of driving closes the search.
class TreeHookFinder : public platform::Component {
    MUD_COMPONENT(TreeHookFinder)
public:
    static constexpr float kOfferRange = 25.0f;   // metres from the hook point, exclusive
    static constexpr float kOfferAngle = 75.0f;   // degrees off its forward axis, exclusive
    static constexpr float kDriveOff = 1.0f;      // seconds of driving that close the search
    static constexpr float kDrivingSpeed = 2.0f;  // km/h

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void TreeSearchButton();
    void SearchForTrees();
    // Whether the search would offer a tree at `tree` to a hook point at `hook` facing
    // `forward`.
    static bool Offers(glm::vec3 hook, glm::vec3 forward, glm::vec3 tree);

    platform::Ref<platform::GameObject> TargetterObj;
    platform::Ref<platform::Transform> TreePoints;
    bool clean = false;
    platform::SoundRef OnOff;
    platform::Ref<platform::AudioSource> myAudio;
    bool Searching = false;

    float driveTimer() const { return timer; }

private:
    void CleanStep();
    void DriveOffStep();

    platform::Ref<platform::GameObject> TruckHook;
    std::vector<platform::Ref<platform::GameObject>> Trees;
    float timer = 0.0f;
    platform::Ref<VDX_CarControllerV3> car;
};

}  // namespace mudtruck
