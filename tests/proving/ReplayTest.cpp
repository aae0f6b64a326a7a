#include <gtest/gtest.h>

#include <cstring>
#include <glm/geometric.hpp>

#include "proving/ProvingGround.h"

namespace mudtruck::test {
namespace {

class ReplayTest : public ProvingGround {};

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
    EXPECT_GT(first.position.z, 20.0f) << "it got to the mud";
    EXPECT_GT(first.drag, 1.0f) << "and is in it";
    EXPECT_TRUE(BitIdentical(first, second));
}

TEST_F(ReplayTest, ThirtySixtyAndOneHundredFortyFourFramesASecondEndWithinTwoPercent) {
    const glm::vec3 start{-30.0f, 0.05f, -28.0f};
    const double seconds = 14.0;
    const TruckState at60 = Replay("runway_drive.json", start, seconds, 1.0 / 60.0);
    const float driven = glm::distance(at60.position, start);
    ASSERT_GT(driven, 60.0f);
    for (const double frame : {1.0 / 30.0, 1.0 / 144.0}) {
        const TruckState other = Replay("runway_drive.json", start, seconds, frame);
        EXPECT_LT(glm::distance(other.position, at60.position), 0.02f * driven)
            << "at " << 1.0 / frame << " frames a second";
    }
}

}  // namespace
}  // namespace mudtruck::test
