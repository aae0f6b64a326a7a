/*
 * Drives coroutines on a component through whole engine frames and checks the frame in which each
 * wait ends. Waiter's routines append to marks, and the fixture advances its engine in steps of
 * 0.1 seconds, so a half-second wait takes five frames. Expected marks combine a label with the
 * frame count, which ties each resume to an exact frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"

namespace {

using ::testing::ElementsAre;

// Notes the frame at which each of its routines passes each wait.
class Waiter : public platform::Component {
    MUD_COMPONENT(Waiter)
public:
    std::vector<std::string> marks;

    platform::Routine GameWait() {
        marks.push_back("game start");
        co_await platform::WaitForSeconds{0.5f};
        marks.push_back("game " + Frame());
    }
    platform::Routine RealWait() {
        co_await platform::WaitForSecondsRealtime{0.5f};
        marks.push_back("real " + Frame());
    }
    // Never finishes by itself, so it shows whether stopping, deactivating or destroying really
    // ends a routine.
    platform::Routine Ticker() {
        for (;;) {
            co_await platform::NextFrame{};
            marks.push_back("tick " + Frame());
        }
    }

private:
    static std::string Frame() { return std::to_string(platform::Time::frameCount()); }
};

class RoutineTest : public EngineTestBase {
protected:
    Waiter& AddWaiter() {
        return platform::SceneManager::ActiveScene().CreateObject("waiter").AddComponent<Waiter>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(0.1);
        }
    }
    platform::Engine engine;
};

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Waiter& waiter = AddWaiter();
    waiter.StartRoutine(waiter.GameWait());
    waiter.StartRoutine(waiter.RealWait());
    EXPECT_THAT(waiter.marks, ElementsAre("game start"));  // runs at once up to the first wait
    // Game time stands still for the next 20 frames while real time runs on, so RealWait ends at
    // frame 5. Once the scale is back to 1, GameWait needs its full half second: 20 + 5 = 25.
    platform::Time::SetTimeScale(0.0f);
    Run(20);
    EXPECT_THAT(waiter.marks, ElementsAre("game start", "real 5"));
    platform::Time::SetTimeScale(1.0f);
    Run(5);
    EXPECT_THAT(waiter.marks, ElementsAre("game start", "real 5", "game 25"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Waiter& waiter = AddWaiter();
    Run(1);
    waiter.StartRoutine(waiter.Ticker());
    Run(3);
    // Started after frame 1, the routine first waits, so its first mark comes from frame 2.
    EXPECT_THAT(waiter.marks, ElementsAre("tick 2", "tick 3", "tick 4"));
}

TEST_F(RoutineTest, RoutinesStopByNameAndEndWithTheirObject) {
    Waiter& waiter = AddWaiter();
    waiter.StartRoutine(waiter.Ticker(), "ticker");
    Run(2);
    waiter.StopRoutine("ticker");
    Run(2);
    EXPECT_EQ(waiter.marks.size(), 2u);

    waiter.StartRoutine(waiter.Ticker());
    waiter.gameObject().SetActive(false);
    // Reactivating must not revive the routine that deactivation ended; the count stays at the two
    // ticks from before the stop.
    waiter.gameObject().SetActive(true);
    Run(2);
    EXPECT_EQ(waiter.marks.size(), 2u) << "deactivating the object ends its routines";

    waiter.StartRoutine(waiter.Ticker());
    waiter.StartRoutine(waiter.GameWait());
    waiter.StopAllRoutines();
    Run(10);
    // GameWait left this mark inside StartRoutine, before the stop. Ten frames would have been
    // enough for both routines to add more.
    EXPECT_EQ(waiter.marks.back(), "game start");

    waiter.StartRoutine(waiter.Ticker());
    // Ticker writes to a member of the component, so resuming it after the component is gone would
    // touch freed memory.
    platform::SceneManager::ActiveScene().Destroy(waiter.gameObject());
    Run(3);  // the routine's frame must not outlive the component
}

}  // namespace
