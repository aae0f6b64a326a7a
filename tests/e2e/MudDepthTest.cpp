// Depth matters: full throttle through the packs' mud and water in two- and four-wheel drive.
// A shallow pit lets two-wheel drive crawl through, a deep pit stops it and four-wheel drive
// gets through, a ford is crossed either way, and out of the mud the truck picks up speed
// again. On flat firm ground the truck reaches its top speed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <glm/gtc/constants.hpp>
#include <string>

#include "MudRun.h"
#include "proving/ProvingGround.h"

namespace {

enum class Kind { Shallow, Deep, Ford };

struct Row {
    int pack;
    int stage;
    const char* feature;
    Kind kind;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << "pack " << row.pack - 1 << " stage " << row.stage << " " << row.feature;
}

class MudDepthTest : public MudRun, public testing::WithParamInterface<Row> {
protected:
    Outcome RunThrough(bool fourWheel) {
        OpenStage(GetParam().pack, GetParam().stage);
        const platform::GameObject& feature =
            Object("Stage" + std::to_string(GetParam().stage) + "/" + GetParam().feature);
        PlaceBefore(feature, 8.0f, fourWheel);
        return Drive(feature, 45.0);
    }
};

// A crawl: well under walking pace at its slowest.
constexpr float kCrawl = 5.0f;
// Back on the road 12 m past the mud, the truck is moving at a good pace again.
constexpr float kRegained = 8.0f;

TEST_P(MudDepthTest, FullThrottleInTwoAndFourWheelDrive) {
    const Outcome two = RunThrough(false);
    const Outcome four = RunThrough(true);
    switch (GetParam().kind) {
        case Kind::Shallow:
            EXPECT_TRUE(two.through) << "two-wheel drive crawls through a shallow pit";
            EXPECT_LT(two.slowest, kCrawl);
            break;
        case Kind::Deep:
            EXPECT_FALSE(two.through) << "a deep pit stops two-wheel drive";
            break;
        case Kind::Ford:
            EXPECT_TRUE(two.through);
            break;
    }
    EXPECT_TRUE(four.through);
    for (const Outcome* run : {&two, &four}) {
        if (run->through) {
            EXPECT_GT(run->after, kRegained) << (run == &two ? "two" : "four") << "-wheel drive";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packs, MudDepthTest,
    testing::Values(Row{3, 3, "Mud Pit 1", Kind::Shallow}, Row{4, 1, "Mud Pit 2", Kind::Shallow},
                    Row{3, 3, "Mud Pit 2", Kind::Deep}, Row{4, 1, "Mud Pit 1", Kind::Deep},
                    Row{3, 1, "Pond 1", Kind::Ford}, Row{4, 0, "Pond 1", Kind::Ford}));

// A kilometre of flat firm dirt, long enough for the truck to reach its top speed.
class MudDepthFirmTest : public mudtruck::test::ProvingGround {
protected:
    std::filesystem::path SceneFile() const override {
        return std::filesystem::path(__FILE__).parent_path() / "flat_runway.json";
    }
};

// Two-wheel drive shifts up through every gear until the drive torque is cut at the truck's
// `maxspeed`. Four-wheel drive is held in first gear, the low range: the engine turns at
// 1.1 x maxEngineRPM when the wheels' speed figure (rpm x radius / 2.9) reaches first gear's
// top of 1.1 x maxspeed / gears, and the rev limiter cuts the throttle at 1.05 x maxEngineRPM.
// A tyre's true surface speed is rpm x radius x 2 pi x 60 / 1000 km/h, 2.9 x 0.12 pi times
// that figure for any radius, so the truck runs at the cut's figure times 2.9 x 0.12 pi.
TEST_F(MudDepthFirmTest, FullThrottleReachesTopSpeed) {
    const float firstGearTop = 1.1f * car().maxspeed / float(car().totalGears);
    const float revLimited = firstGearTop * 1.05f / 1.1f * 2.9f * 0.12f * glm::pi<float>();
    struct Case {
        Drive drive;
        float top;
        int topGear;
    };
    for (const Case& c :
         {Case{k2WD, car().maxspeed, car().totalGears - 1}, Case{k4WD, revLimited, 0}}) {
        SCOPED_TRACE(c.drive == k2WD ? "2WD" : "4WD");
        Load();
        PlaceTruck({0.0f, 0.05f, -30.0f});
        SetDrive(c.drive);
        StartEngine();
        Throttle(1.0f);
        // Full throttle until the truck has held within 3 % of its top for a second.
        float fastest = 0.0f;
        double atTop = 0.0;
        double driven = 0.0;
        for (; atTop < 1.0 && driven < 60.0; driven += kFrame) {
            Frames(1);
            fastest = std::max(fastest, car().speed);
            atTop = car().speed > 0.97f * c.top ? atTop + kFrame : 0.0;
        }
        Throttle(0.0f);
        std::printf("%s: top %.1f km/h expected, %.1f km/h reached in %.1f s over %.0f m\n",
                    c.drive == k2WD ? "2WD" : "4WD", c.top, fastest, driven,
                    truck().position().z + 30.0f);
        EXPECT_GE(atTop, 1.0) << "reaches its top speed and holds it";
        EXPECT_LT(fastest, 1.03f * c.top) << "and goes no faster";
        EXPECT_EQ(car().currentGear, c.topGear);
    }
}

}  // namespace
