/*
 * Prints the truck's position and heading every 30 frames of a scripted drive on stage 0, for
 * reading by eye; it checks nothing.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "GameRig.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"
namespace {
class ScratchTiming : public GameRig {};
TEST_F(ScratchTiming, Print) {
    platform::PreferenceStore::SetInt("Stage", 0);
    Boot(3);
    Frames(4);
    ClickAt(Middle("Drive Controls/TorqShift") + glm::vec2(40.0f, 0.0f));
    Frames(4);
    platform::Input::PressKey("up");
    platform::GameObject& truck = *scene().FindWithTag("Player");
    // Frame numbers for pressing left, releasing it, and swapping up for down. All three variables
    // must be set, since atoi can't take the null that getenv returns for a missing one.
    int L0 = atoi(getenv("L0")), L1 = atoi(getenv("L1")), U1 = atoi(getenv("U1"));
    for (int f = 10; f < 1400; ++f) {
        // Keys change before the frame runs; a number outside 10 to 1399 never matches, so that
        // step is left out.
        if (f == L0) platform::Input::PressKey("left");
        if (f == L1) platform::Input::ReleaseKey("left");
        if (f == U1) { platform::Input::ReleaseKey("up"); platform::Input::PressKey("down"); }
        Frames(1);
        auto p = truck.transform().position(); auto fw = truck.transform().forward();
        if (f % 30 == 0) printf("frame %d z=%.1f x=%.1f y=%.2f heading=%.0f\n", f, p.z, p.x, p.y, glm::degrees(std::atan2(fw.x, fw.z)));
    }
    platform::Input::ReleaseKey("down");
}
}
