/*
 * Drives the truck from input scripts and from simulated devices, then compares the states in
 * which the runs end. One test replays a stored drive twice with equal frame times and expects the
 * same bits; another replays a drive at three frame lengths and allows a small distance between
 * the end points. The last test makes the full round trip: fake devices feed the engine, a
 * recorder writes the input to a file, and a restarted game plays that file back from the same
 * start with the recorded frame times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "platform/engine/Presentation.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/ui/RectTransform.h"
#include "proving/ProvingGround.h"
#include "support/TempDirectory.h"

namespace mudtruck::test {
namespace {

class ReplayTest : public ProvingGround {};

// Compares bytes, not values, so 0.0 and -0.0 count as different and a NaN matches a NaN with the
// same bits. The wheel counts must be compared before the wheel data, because memcmp reads
// a.wheels.size() floats from both vectors.
bool BitIdentical(const TruckState& a, const TruckState& b) {
    const auto same = [](const auto& x, const auto& y) {
        return std::memcmp(&x, &y, sizeof(x)) == 0;
    };
    return same(a.position, b.position) && same(a.rotation, b.rotation) &&
           same(a.velocity, b.velocity) && same(a.angularVelocity, b.angularVelocity) &&
           same(a.engineHeat, b.engineHeat) && same(a.engineRPM, b.engineRPM) &&
           same(a.drag, b.drag) && a.wheels.size() == b.wheels.size() &&
           std::memcmp(a.wheels.data(), b.wheels.data(), a.wheels.size() * sizeof(float)) == 0;
}

// Keys into the deep mud, where the wheels sink, dig and throw clumps chosen at random.
TEST_F(ReplayTest, TheSameSeedInputAndFrameTimesGiveBitIdenticalRuns) {
    const glm::vec3 start{0.0f, 0.05f, 0.0f};
    const TruckState first = Replay("deep_mud_drive.json", start, 14.0, kFrame);
    const TruckState second = Replay("deep_mud_drive.json", start, 14.0, kFrame);
    // Two runs that never left the start would match as well, so these checks show that the random
    // clumps had a chance to make a difference.
    EXPECT_GT(first.position.z, 20.0f) << "it got to the mud";
    EXPECT_GT(first.drag, 1.0f) << "and is in it";
    EXPECT_TRUE(BitIdentical(first, second));
}

TEST_F(ReplayTest, ThirtySixtyAndOneHundredFortyFourFramesASecondEndWithinTwoPercent) {
    const glm::vec3 start{-30.0f, 0.05f, -28.0f};
    const double seconds = 14.0;
    const TruckState at60 = Replay("runway_drive.json", start, seconds, 1.0 / 60.0);
    const float driven = glm::distance(at60.position, start);
    // Keeps the tolerance below meaningful: it is 2% of the distance driven, so at least 1.2 m
    // here.
    ASSERT_GT(driven, 60.0f);
    for (const double frame : {1.0 / 30.0, 1.0 / 144.0}) {
        const TruckState other = Replay("runway_drive.json", start, seconds, frame);
        EXPECT_LT(glm::distance(other.position, at60.position), 0.02f * driven)
            << "at " << 1.0 / frame << " frames a second";
    }
}

// Stands in for the window: feeds the player's keys, axes and mouse as device events.
class Devices final : public platform::Presentation {
public:
    explicit Devices(std::function<void(int frame)> feed) : feed_(std::move(feed)) {}
    bool PollEvents() override {
        feed_(frame_++);
        return true;
    }
    void Render(platform::Scene&) override {}

private:
    std::function<void(int)> feed_;
    int frame_ = 0;
};

// Frames as uneven as a real clock's, the same every run.
double FrameSeconds(int frame) {
    // The factor stays between 0.65 and 1.35, so a frame lasts from about 10.8 to 22.5 ms.
    return (1.0 + 0.35 * std::sin(frame * 0.7)) / 60.0;
}

TEST_F(ReplayTest, ADriveRecordedFromTheDevicesReplaysHeadlessBitForBit) {
    const glm::vec3 start{-30.0f, 0.05f, -28.0f};
    // The feed captures this by reference because the selector's corners can be read only after
    // the restart that takes the feed; it is filled in before the loop below.
    glm::vec2 selector{0.0f};
    Restart(std::make_unique<Devices>([&](int frame) {
        using platform::Input;
        if (frame == 40 || frame == 41) {
            // A click on the four-wheel-drive half of the drive selector.
            Input::SetMousePosition(selector);
            frame == 40 ? Input::PressMouseButton(0) : Input::ReleaseMouseButton(0);
        }
        if (frame == 90) {
            Input::SetAxis("Vertical", 1.0f);
        } else if (frame == 300) {
            Input::SetAxis("Horizontal", 0.5f);
            Input::PressKey("space");
        } else if (frame == 330) {
            Input::SetAxis("Horizontal", 0.0f);
            Input::ReleaseKey("space");
        } else if (frame == 500) {
            Input::SetAxis("Vertical", -1.0f);
        }
    }));
    const auto corners = scene()
                             .Find("Canvas/TorqShift")
                             ->GetComponent<platform::RectTransform>()
                             ->GetWorldCorners();
    // Mixes each axis on its own: three quarters of the way across and half-way up. Corners at (0,
    // 0) and (200, 40) would give (150, 20).
    selector = glm::mix(corners[0], corners[2], glm::vec2(0.75f, 0.5f));
    PlaceTruck(start);
    platform::InputRecorder recorder(0);  // tests run on seed 0
    engine().SetInputRecorder(&recorder);
    for (int frame = 0; frame < 600; ++frame) {
        engine().Frame(FrameSeconds(frame));
    }
    // Detached before the first ASSERT, which can leave the test and destroy the recorder while
    // the engine still points to it.
    engine().SetInputRecorder(nullptr);
    const TruckState played = State();
    ASSERT_TRUE(car().applyEngineTorqueToExtraRearWheelColliders) << "the click reached the game";
    ASSERT_GT(glm::distance(played.position, start), 20.0f) << "it drove";
    TempDirectory dir;
    ASSERT_TRUE(recorder.Save(dir / "drive.json"));

    auto script = platform::InputScript::Load(dir / "drive.json");
    ASSERT_TRUE(script.has_value());
    ASSERT_EQ(script->frameSeconds().size(), 600u);
    ASSERT_EQ(script->seed(), std::optional<uint64_t>(0));
    Restart();
    PlaceTruck(start);
    // Copied first, because the next line moves the script into the engine.
    const std::vector<double> frames = script->frameSeconds();
    engine().SetInputScript(std::move(*script));
    for (const double seconds : frames) {
        engine().Frame(seconds);
    }
    EXPECT_TRUE(BitIdentical(played, State()));
}

}  // namespace
}  // namespace mudtruck::test
