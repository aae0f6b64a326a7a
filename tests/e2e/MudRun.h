#pragma once

#include <string>

#include "GameRig.h"
#include "truck/VDX_CarControllerV3.h"

// Full-throttle runs of the truck through one feature of a pack stage (a mud pit or a ford),
// on the feature's own axis: placed a few metres before its near end, facing along it, and
// kept on that line with the arrow keys as a player would.
class MudRun : public GameRig {
protected:
    struct Outcome {
        bool through = false;  // the truck's middle passed the far end
        float slowest = 0.0f;  // km/h, lowest speed once inside
        float after = 0.0f;    // km/h, 12 m past the far end (0 if never there)
        double seconds = 0.0;  // from the near end to the far end (or the limit)
    };

    // Shows stage `stage` of pack `pack` (a build index).
    platform::GameObject& OpenStage(int pack, int stage);
    // The stage's mud pits and its fords, by name.
    std::vector<platform::GameObject*> Pits(int stage);
    std::vector<platform::GameObject*> Fords(int stage);
    // Length of a pit or ford along its axis (local z), metres.
    static float Length(const platform::GameObject& feature);

    // Stands the truck on the feature's axis, `before` metres before its near end, facing
    // along it, in two- or four-wheel drive.
    void PlaceBefore(const platform::GameObject& feature, float before, bool fourWheel);
    // Stands the truck with its middle at `along` metres on the feature's axis from its middle.
    void PlaceAt(const platform::GameObject& feature, float along);
    // Holds full throttle and steers along the axis until the truck is 12 m past the far
    // end or `limit` seconds pass. `eachFrame` looks on after every frame.
    Outcome Drive(const platform::GameObject& feature, double limit,
                  const std::function<void()>& eachFrame = {});
    // How far along the feature's axis (from its middle) the truck's middle is, metres.
    float Along(const platform::GameObject& feature);
    void SetFourWheel(bool on);

    void HoldThrottle(bool held);
    void SteerTowards(glm::vec3 point);
    void ReleaseAll();

    mudtruck::VDX_CarControllerV3& car();
    platform::Transform& truck();
    int stage_ = 0;
};
