// A truck stuck in a deep pit in two-wheel drive winches itself out, as a player does it:
// the search button's key, a tap on a tree's marker, the power slider at full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "MudRun.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "winch/Hooker.h"
#include "winch/TreeHookFinder.h"

namespace {

// Drives a real stage through the same inputs as a player, with the hooker and its markers looked
// up by scene path on every call, so no pointer is held across a stage load.
class WinchRescueTest : public MudRun {
protected:
    mudtruck::Hooker& hooker() { return *Object("Canvas").GetComponent<mudtruck::Hooker>(); }
    platform::Transform& markers() { return Object("Canvas/TreePoints").transform(); }
    // The middle of a marker's ring on the screen, in pixels.
    glm::vec2 MarkerAt(size_t index) {
        const auto corners = markers()
                                 .GetChild(index)
                                 .gameObject()
                                 .GetComponent<platform::RectTransform>()
                                 ->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
        return (corners[0] + corners[2]) * 0.5f;
    }
    // Holds full throttle, two-wheel drive, until the truck has stood under 1 km/h for 5 s.
    bool GetStuck(const platform::GameObject& pit, double limit) {
        double still = 0.0;
        return RunUntil(
            [&] {
                HoldThrottle(true);
                SteerTowards(pit.transform().TransformPoint({0, 0, 60}));
                // A single frame at 1 km/h or more sets the sum back to zero, so short stalls
                // don't add up to the 5 s.
                still = car().speed < 1.0f ? still + kFrame : 0.0;
                return still >= 5.0;
            },
            limit);
    }
};

TEST_F(WinchRescueTest, AStuckTwoWheelDriveTruckWinchesOutOfTheDeepPit) {
    OpenStage(kPack2, 3);
    const platform::GameObject& pit = Object("Stage3/Mud Pit 2");
    PlaceBefore(pit, 6.0f, false);
    ASSERT_TRUE(GetStuck(pit, 40.0)) << "two-wheel drive should stick in the deep pit";
    const float half = Length(pit) / 2.0f;
    ASSERT_LT(Along(pit), half) << "stuck inside the pit";

    Tap("f");
    ASSERT_GT(markers().childCount(), 0u) << "a tree within reach ahead";
    Frames(1);
    ClickAt(MarkerAt(0));
    ASSERT_TRUE(RunUntil([&] { return hooker().Connected; }, 1.0));
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/Wrench"));
    Object("Canvas/Wrench/Power").GetComponent<platform::Slider>()->SetValue(1.0f);
    // Kept now, while the rope is attached, because the checks after the release still need the
    // tree.
    platform::Transform* anchor = hooker().anchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->gameObject().name(), "RigidTree(Clone)");
    EXPECT_EQ(anchor->gameObject().tag(), "Tree");

    const platform::Transform& trunk = anchor->GetChild(0);
    // A point 2 below the trunk's origin in its own space, near the roots. It is worked out again
    // after the pull to tell leaning from being dragged away.
    const glm::vec3 base = trunk.TransformPoint({0.0f, -2.0f, 0.0f});
    float lean = 0.0f;
    bool out = false;
    RunUntil(
        [&] {
            HoldThrottle(true);
            // Latched, so rolling back later doesn't undo it.
            out = out || Along(pit) > half;
            // Rounding can lift up.y just over 1, where acos gives no number, hence the min. The
            // largest lean is kept because the trunk may straighten again.
            lean = std::max(lean, glm::degrees(std::acos(std::min(trunk.up().y, 1.0f))));
            return !hooker().Connected;
        },
        30.0);
    ReleaseAll();
    EXPECT_TRUE(out) << "the truck left the pit within 30 s";
    ASSERT_FALSE(hooker().Connected) << "the rope let go";
    const platform::Transform& hook = scene().FindWithTag("HookPoint")->transform();
    const glm::vec3 toTree = anchor->position() - hook.position();
    // The distance is tested first, so a hook right at the tree never reaches the normalize of a
    // near-zero vector. A dot product under about 0.259 means more than 75 degrees.
    EXPECT_TRUE(glm::length(toTree) < 3.0f ||
                glm::degrees(std::acos(glm::dot(glm::normalize(toTree), hook.forward()))) > 75.0f)
        << "released by the 3 m rule or the 75 degree rule";
    EXPECT_GT(lean, 3.0f) << "the tree leans under the pull";
    EXPECT_LT(glm::distance(trunk.TransformPoint({0.0f, -2.0f, 0.0f}), base), 0.3f)
        << "and stays rooted";
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/Wrench"));
}

}  // namespace
