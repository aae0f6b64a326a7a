// Depth matters: full throttle through the packs' mud and water in two- and four-wheel drive.
// A shallow pit lets two-wheel drive crawl through, a deep pit stops it and four-wheel drive
// gets through, a ford is crossed either way, and out of the mud the truck picks up speed
// again. Firm ground, on the proving ground's runway, lets the truck run up through its gears.
#include <gtest/gtest.h>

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
            EXPECT_GT(run->after, kRegained);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packs, MudDepthTest,
    testing::Values(Row{3, 3, "Mud Pit 1", Kind::Shallow}, Row{4, 1, "Mud Pit 2", Kind::Shallow},
                    Row{3, 3, "Mud Pit 2", Kind::Deep}, Row{4, 1, "Mud Pit 1", Kind::Deep},
                    Row{3, 1, "Pond 1", Kind::Ford}, Row{4, 0, "Pond 1", Kind::Ford}));

class MudDepthFirmTest : public mudtruck::test::ProvingGround {};

// 200 m of firm flat dirt: two-wheel drive shifts up into the top gears and passes 50 km/h
// before the runway ends; four-wheel drive, held in its low range, runs at that range's
// speed at once.
TEST_F(MudDepthFirmTest, FullThrottleOnTheRunway) {
    constexpr glm::vec3 kRunway{-30.0f, 0.05f, -28.0f};
    constexpr float kRunwayEnd = 160.0f;
    struct Case {
        Drive drive;
        float fastest;
        int topGear;
    };
    for (const Case& c : {Case{k2WD, 50.0f, 4}, Case{k4WD, 10.0f, 0}}) {
        SCOPED_TRACE(c.drive == k2WD ? "2WD" : "4WD");
        Load();
        PlaceTruck(kRunway);
        SetDrive(c.drive);
        StartEngine();
        Throttle(1.0f);
        float fastest = 0.0f;
        while (truck().position().z < kRunwayEnd && platform::Time::time() < 60.0) {
            Frames(1);
            fastest = std::max(fastest, car().speed);
        }
        Throttle(0.0f);
        EXPECT_GT(fastest, c.fastest);
        EXPECT_GE(car().currentGear, c.topGear);
    }
}

}  // namespace
