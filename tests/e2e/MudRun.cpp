/*
 * Measures how the truck gets through mud pits and fords by driving the running game with key
 * input. OpenStage has to come first: it boots the pack and records the stage number from which
 * PlaceAt later finds the terrain. PlaceBefore then stands the truck ahead of a feature and Drive
 * runs it through, reading the position with Along each frame. Positions count from the feature's
 * middle, so Drive takes minus half the Length as the near end and plus half as the far end.
 */
#include "MudRun.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Terrain.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "story/Stage16TruckStop.h"
#include "story/Stage4TruckStop.h"
#include "story/l2s6zilboz.h"
#include "support/InputEvents.h"
#include "truck/VDX_CarControllerV3.h"

namespace {

// Past the far end the truck is out of the feature and back on firm road.
constexpr float kBeyond = 12.0f;

// Degrees around the vertical axis, ignoring height: 0 along +z, 90 along +x, so (1, 0, 1) gives
// 45.
float Heading(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

template <class Story>
void SwitchOff(platform::Scene& scene) {
    for (Story* story : scene.FindObjectsOfType<Story>()) {
        // The whole object goes inactive, not only the story component on it.
        story->gameObject().SetActive(false);
    }
}

}  // namespace

platform::GameObject& MudRun::OpenStage(int pack, int stage) {
    stage_ = stage;
    // Stored before Boot, because the pack chooses the stage group to show from this key as it
    // starts.
    platform::PreferenceStore::SetInt("Stage", stage);
    Boot(pack);
    Frames(1);
    // The runs measure the mud: the story's breakdowns, which stop the truck themselves, stay
    // out of them (looked up once the stage's group is shown).
    SwitchOff<mudtruck::Stage4TruckStop>(scene());
    SwitchOff<mudtruck::Stage16TruckStop>(scene());
    SwitchOff<mudtruck::l2s6zilboz>(scene());
    return Object("Stage" + std::to_string(stage));
}

std::vector<platform::GameObject*> MudRun::Pits(int stage) {
    std::vector<platform::GameObject*> pits;
    for (platform::Transform* child :
         Object("Stage" + std::to_string(stage)).transform().children()) {
        // A prefix match on direct children, so a name with a suffix, such as "Mud Pit 2", counts
        // as well.
        if (child->gameObject().name().starts_with("Mud Pit")) {
            pits.push_back(&child->gameObject());
        }
    }
    return pits;
}

std::vector<platform::GameObject*> MudRun::Fords(int stage) {
    std::vector<platform::GameObject*> fords;
    for (platform::Transform* child :
         Object("Stage" + std::to_string(stage)).transform().children()) {
        // A ford's pond has deep water on both sides of it.
        if (child->gameObject().name().starts_with("Pond") &&
            child->Find("Deep Water Left") != nullptr) {
            fords.push_back(&child->gameObject());
        }
    }
    return fords;
}

// The feature must carry a BoxCollider. Its size is local, so a z size of 10 under a z scale of 2
// gives 20.
float MudRun::Length(const platform::GameObject& feature) {
    const auto* box = feature.GetComponent<platform::BoxCollider>();
    return box->size.z * feature.transform().lossyScale().z;
}

float MudRun::Along(const platform::GameObject& feature) {
    return feature.transform().InverseTransformPoint(truck().position()).z;
}

void MudRun::PlaceAt(const platform::GameObject& feature, float along) {
    const platform::Transform& axis = feature.transform();
    // Flattened so the truck stands level even if the feature is tilted; an axis pointing straight
    // up would leave nothing to normalize.
    const glm::vec3 forward = glm::normalize(glm::vec3(axis.forward().x, 0.0f, axis.forward().z));
    glm::vec3 at = axis.position() + forward * along;
    auto& ground =
        *Object("Stage" + std::to_string(stage_)).GetComponentInChildren<platform::Terrain>();
    // Sampled only once x and z are final; the extra 0.4 starts the truck just above the ground.
    at.y = ground.SampleHeight(at) + 0.4f;
    truck().SetPositionAndRotation(at, glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
    auto& body = *truck().gameObject().GetComponent<platform::Rigidbody>();
    // Moving the transform leaves the body's motion alone, so speed from an earlier run is cleared
    // here.
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
}

void MudRun::PlaceBefore(const platform::GameObject& feature, float before, bool fourWheel) {
    // With a Length of 20 and `before` at 5, the truck's middle goes to -15.
    PlaceAt(feature, -Length(feature) / 2.0f - before);
    SetFourWheel(fourWheel);
    // Gives the truck a second to drop onto its wheels and come to rest before a run is measured.
    Run(1.0);
}

void MudRun::SetFourWheel(bool on) {
    Object("Drive Controls/TorqShift").GetComponent<platform::Slider>()->SetValue(on ? 1.0f : 0.0f);
}

MudRun::Outcome MudRun::Drive(const platform::GameObject& feature, double limit,
                              const std::function<void()>& eachFrame) {
    Outcome outcome;
    const float half = Length(feature) / 2.0f;
    // The aim point lies well past the end of the run: when Drive stops at kBeyond it is still 48
    // ahead, so the steering angle doesn't swing wildly as it would close to the target.
    const glm::vec3 goal = feature.transform().TransformPoint({0.0f, 0.0f, half + 60.0f});
    // Stays at this huge value if the truck never gets inside, so check `through` before trusting
    // it.
    outcome.slowest = 1e9f;
    double entered = -1.0;
    RunUntil(
        [&] {
            if (eachFrame) {
                eachFrame();
            }
            const float along = Along(feature);
            // Latched at the first entry; rolling back out and in again doesn't restart the clock.
            if (along > -half && entered < 0.0) {
                entered = platform::Time::time();
            }
            if (along > -half && along < half) {
                outcome.slowest = std::min(outcome.slowest, car().speed);
                // Rewritten on each frame inside, so it ends as the time of the last such frame,
                // or the time spent so far if the limit cuts the run short.
                outcome.seconds = platform::Time::time() - entered;
            }
            outcome.through = outcome.through || along >= half;
            if (along >= half + kBeyond) {
                outcome.after = car().speed;
                return true;
            }
            HoldThrottle(true);
            SteerTowards(goal);
            return false;
        },
        limit);
    // Runs after a timeout too, so no held key leaks into the next run.
    ReleaseAll();
    return outcome;
}

void MudRun::HoldThrottle(bool held) {
    testsupport::HoldKey("up", held);
}

void MudRun::SteerTowards(glm::vec3 point) {
    // Wraps the difference into -180 to 180 so the truck takes the shorter turn: 170 minus -170 is
    // 340, which becomes -20, a left turn.
    const float off =
        std::remainder(Heading(point - truck().position()) - Heading(truck().forward()), 360.0f);
    testsupport::HoldKey("right", off > 1.5f);
    testsupport::HoldKey("left", off < -1.5f);
}

void MudRun::ReleaseAll() {
    for (const char* key : {"up", "left", "right"}) {
        platform::Input::ReleaseKey(key);
    }
}

// Looked up on each call, since booting another scene replaces the truck; don't keep the reference
// across a Boot.
mudtruck::VDX_CarControllerV3& MudRun::car() {
    return *scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
}

platform::Transform& MudRun::truck() {
    return scene().FindWithTag("Player")->transform();
}
