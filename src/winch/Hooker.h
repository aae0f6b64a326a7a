#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Slider.h"

namespace mudtruck {

class TreeHookFinder;
class TreeChanger;

// The winch on the stage display's root: ties a rope from the truck's hook point to a tree
// chosen in the anchor search, pulls truck and tree towards each other with the power slider's
// strength and lets go when the truck comes too close, gets too far or turns away.
class Hooker : public platform::Component {
    MUD_COMPONENT(Hooker)
public:
    static constexpr float kTieDelay = 0.3f;        // seconds from the tap to the pull
    static constexpr float kShortest = 3.0f;        // metres
    static constexpr float kLongest = 25.0f;        // metres
    static constexpr float kWidestAngle = 75.0f;    // degrees off the hook point's forward axis
    static constexpr float kTreePullHeight = 5.0f;  // metres above the tree's origin
    // Keys that step the power slider while the rope is tied.
    static constexpr const char* kPowerUpKey = "pageup";
    static constexpr const char* kPowerDownKey = "pagedown";
    static constexpr float kPowerKeyStep = 0.25f;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Ties the rope to `tree` (a static tree, made physical here) 0.3 s from now.
    void ConnectMe(platform::GameObject& tree);
    // Lets go of the rope; the driver's hand leaves the crank.
    void Release();

    // Whether a rope from the hook point at `hook` (facing `forward`) to an anchor at `tree`
    // still holds.
    static bool Holds(glm::vec3 hook, glm::vec3 forward, glm::vec3 tree);

    bool Connected = false;
    float Force = 2500.0f;  // newtons per metre of rope per unit of power, per second of frame
    float Multipler = 0.0f;
    platform::Ref<platform::Slider> Power;
    platform::SoundRef engineSound;
    platform::Ref<platform::GameObject> Wrench;

    platform::Transform* anchor() const { return Tree.get(); }

private:
    platform::Routine TieAfterDelay(platform::ObjectId tree);
    void ShowWrench(bool shown);
    void PowerKeys();
    void Pull();

    platform::Ref<platform::Transform> Hook;
    platform::Ref<platform::Transform> Tree;
    platform::Ref<platform::Rigidbody> Truck;
    platform::Ref<platform::Rigidbody> Trunk;
    platform::Ref<platform::LineRenderer> myline;
    platform::Ref<platform::AudioSource> myAudio;
};

}  // namespace mudtruck
