/*
 * Checks how the inputs of touch, keyboard and gamepad become one set for the truck. The first
 * test fixes when a device counts as idle; the second relies on that, because the merger stays
 * with the device in use until it is idle and only then turns to another.
 */
#include <gtest/gtest.h>

#include "vdx/VDX_DriveInputs.h"
#include "vdx/VDX_InputMerger.h"

namespace {

using mudtruck::VDX_DriveInputs;
using mudtruck::VDX_InputDevice;
using mudtruck::VDX_InputMerger;

VDX_DriveInputs Gas(float gas) {
    VDX_DriveInputs inputs;
    inputs.gas = gas;
    return inputs;
}
VDX_DriveInputs Steer(float steer) {
    VDX_DriveInputs inputs;
    inputs.steer = steer;
    return inputs;
}

TEST(InputMergeTest, AnyControlAwayFromRestMeansTheDeviceIsWorked) {
    VDX_DriveInputs boost;
    boost.boost = 2.5f;
    VDX_DriveInputs handbrake;
    handbrake.handbrake = 1.0f;
    VDX_DriveInputs brake;
    brake.brake = 0.5f;
    // The bool is the expected Idle(). A steer of 0.005 still counts as rest, a gas of 0.02 does
    // not, and steering to the left counts as much as to the right.
    const std::pair<VDX_DriveInputs, bool> cases[] = {
        {VDX_DriveInputs{}, true},
        {Steer(0.005f), true},
        {Steer(-0.2f), false},
        {Gas(0.02f), false},
        {boost, false},
        {handbrake, false},
        {brake, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].first.Idle(), cases[i].second) << "case " << i;
    }
}

TEST(InputMergeTest, TheDeviceInUseWinsUntilItFallsIdle) {
    const VDX_DriveInputs idle;
    struct Step {
        VDX_DriveInputs touch, keyboard, gamepad;
        VDX_InputDevice inUse;
        float gas, steer;
    };
    // The rows build on each other. In the third, touch gas of 0.5 cannot displace the held key;
    // in the fourth the key is released and touch wins over the stick, which is worked too. With
    // all three idle the last device, the gamepad, stays in use.
    const Step steps[] = {
        {idle, idle, idle, VDX_InputDevice::Touch, 0.0f, 0.0f},
        {idle, Gas(1.0f), idle, VDX_InputDevice::Keyboard, 1.0f, 0.0f},
        {Gas(0.5f), Gas(1.0f), Steer(0.6f), VDX_InputDevice::Keyboard, 1.0f, 0.0f},
        {Gas(0.5f), idle, Steer(0.6f), VDX_InputDevice::Touch, 0.5f, 0.0f},
        {idle, idle, Steer(0.6f), VDX_InputDevice::Gamepad, 0.0f, 0.6f},
        {idle, Gas(1.0f), Steer(-0.3f), VDX_InputDevice::Gamepad, 0.0f, -0.3f},
        {idle, idle, idle, VDX_InputDevice::Gamepad, 0.0f, 0.0f},
        {idle, Gas(0.4f), idle, VDX_InputDevice::Keyboard, 0.4f, 0.0f},
    };
    // One merger serves all steps, since it carries the device in use from one to the next.
    VDX_InputMerger merger;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        const VDX_DriveInputs merged = merger.Merge({s.touch, s.keyboard, s.gamepad});
        EXPECT_EQ(merger.inUse(), s.inUse) << "step " << i;
        EXPECT_EQ(merged.gas, s.gas) << "step " << i;
        EXPECT_EQ(merged.steer, s.steer) << "step " << i;
    }
}

}  // namespace
