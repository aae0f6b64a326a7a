// Pack 3's breakdowns, met as the truck drives each stage's road: water in the engine past the
// sand flats' ford, the engine dying again on the marsh road, the rear axle breaking near the
// top of the mountain pass. Each says its lines in the dialogue box in order, and the stage
// can still be finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRig.h"
#include "ground/VDX_WheelCollider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "story/EngineRepair.h"
#include "story/TowedToFinish.h"
#include "story/l2s6zilboz.h"
#include "story/typeWriter.h"
#include "truck/VDX_CarControllerV3.h"

namespace {

using mudtruck::typeWriter;

struct Heard {
    std::string text;
    std::string portrait;
    bool operator==(const Heard&) const = default;
};

class BreakdownStagesTest : public GameRig {
protected:
    void Open(int stage) {
        platform::PreferenceStore::SetInt("Stage", stage);
        Boot(kPack3);
        // The stage's group is shown in the first frame; its objects start in the second.
        Frames(2);
    }
    const typeWriter& box() {
        return *Object("Canvas/DialogueBox/InfoText").GetComponent<typeWriter>();
    }
    mudtruck::VDX_CarControllerV3& car() {
        return *scene().FindWithTag("Player")->GetComponent<mudtruck::VDX_CarControllerV3>();
    }
    // Drives the stage to its end, noting each new line the box shows and whether the player
    // lost the truck's control on the way.
    std::vector<Heard> DriveHearing(int stage, bool& lostControl) {
        std::vector<Heard> heard;
        const auto& label = *box().gameObject().GetComponent<platform::Text>();
        lostControl = false;
        DriveStage(stage, 150.0, [&] {
            lostControl = lostControl || !car().canControl;
            const bool shown = box().avatar->gameObject().activeSelf();
            if (shown && (heard.empty() || heard.back().text != label.text)) {
                heard.push_back({label.text, box().avatar->sprite});
            }
        });
        return heard;
    }
    static bool Contains(const std::vector<Heard>& heard, const std::vector<Heard>& lines) {
        return std::search(heard.begin(), heard.end(), lines.begin(), lines.end()) != heard.end();
    }
};

TEST_F(BreakdownStagesTest, TheEnginesFailuresTalkItOverThenTheTruckDrivesOnToTheFinish) {
    const struct {
        int stage;
        std::vector<const char*> tovi_kesto;  // alternating, Tovi first
        const char* repaired;
    } cases[] = {
        {0,
         {"Come on big boy!", "What is happening?",
          "Looks like there's water in a place he shouldn't have.", "What are we gonna do?",
          "I can't leave you or the truck alone. We'll think of something."},
         "Dried the wires. She's running, let's go!"},
        {1,
         {"Engine stopped.", "Do you think we have the bad luck?",
          "I don't know, boy. But the engine doesn't work!", "What are we going to do?",
          "I guess you need to repair it again."},
         "Running again! You're a genius, Tovi."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        Open(c.stage);
        std::vector<Heard> lines;
        for (size_t i = 0; i < c.tovi_kesto.size(); ++i) {
            lines.push_back({c.tovi_kesto[i], i % 2 == 0 ? box().Tovi : box().Kesto});
        }
        lines.push_back({c.repaired, c.stage == 0 ? box().Tovi : box().Kesto});
        bool lostControl = false;
        const auto heard = DriveHearing(c.stage, lostControl);
        EXPECT_TRUE(lostControl);
        EXPECT_TRUE(Contains(heard, lines)) << heard.size() << " lines heard";
        EXPECT_TRUE(Shown("Canvas/Passed"));
        EXPECT_TRUE(car().canControl);
        EXPECT_TRUE(car().engineRunning);
    }
}

TEST_F(BreakdownStagesTest, TheBrokenAxleStaysBrokenAndTheTowBringsTheTruckIn) {
    Open(2);
    auto& breaker = *Object("Stage2").GetComponentInChildren<mudtruck::l2s6zilboz>();
    // A collider on a part of the truck is not the truck.
    breaker.OnTriggerEnter(*Object("Truck/Cab").GetComponent<platform::BoxCollider>());
    Run(0.5);
    mudtruck::VDX_CarControllerV3& truck = car();
    std::vector<mudtruck::VDX_WheelCollider*> rear = {truck.RearLeftWheelCollider.get(),
                                                      truck.RearRightWheelCollider.get()};
    for (const auto& extra : truck.ExtraRearWheelsCollider) {
        rear.push_back(extra.get());
    }
    const float round = rear[0]->wheelCollider().radius;
    EXPECT_GT(round, 0.3f);
    EXPECT_EQ(rear[0]->camber, 0.0f);

    bool lostControl = false;
    const auto heard = DriveHearing(2, lostControl);
    ASSERT_TRUE(Shown("Canvas/Passed"));
    EXPECT_TRUE(lostControl);
    EXPECT_TRUE(scene().FindWithTag("Player")->GetComponent<platform::Rigidbody>()->isKinematic);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(
        heard.back(),
        (Heard{"Stay with the truck, Kesto. The tow will pull you in to the yard.", box().Telsiz}));
    EXPECT_EQ(box().Name, "Radio: ");
    // Long after the crash the rear axle is still broken: radius and camber stay.
    for (auto* wheel : rear) {
        EXPECT_FLOAT_EQ(wheel->wheelCollider().radius, 0.2f) << wheel->gameObject().name();
        EXPECT_EQ(wheel->camber, 20.0f);
    }
    EXPECT_EQ(truck.FrontLeftWheelCollider->camber, 0.0f) << "the front axle is whole";
    EXPECT_EQ(truck.engineTorque, 0.0f);
}

// What the characters say after a breakdown fits the box whole, like every other line.
TEST_F(BreakdownStagesTest, TheLinesAfterEachBreakdownFitTheBoxWhole) {
    Open(0);
    auto& label = *Object("Canvas/DialogueBox/InfoText").GetComponent<platform::Text>();
    const float width = label.GetRect().size.x;
    std::vector<std::string> lines;
    for (const platform::GameObject* group : scene().RootObjects()) {
        for (const auto* repair : group->GetComponentsInChildren<mudtruck::EngineRepair>(true)) {
            lines.push_back(repair->line);
        }
        for (const auto* tow : group->GetComponentsInChildren<mudtruck::TowedToFinish>(true)) {
            lines.push_back(tow->line);
        }
    }
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& text : lines) {
        label.text = text;
        std::u32string laidOut;
        for (const auto& line : label.Layout()) {
            EXPECT_LE(line.width, width) << text;
            laidOut += line.text;
        }
        std::u32string whole = platform::TextLayout::DecodeUtf8(text);
        std::erase(whole, U' ');
        std::erase(laidOut, U' ');
        EXPECT_EQ(laidOut, whole) << "cut short: " << text;
    }
}

TEST_F(BreakdownStagesTest, ATruckWithOneExtraRearWheelLosesOnlyTheWheelsItHas) {
    Open(2);
    mudtruck::VDX_CarControllerV3& truck = car();
    ASSERT_EQ(truck.ExtraRearWheelsCollider.size(), 2u);
    mudtruck::VDX_WheelCollider& spare = *truck.ExtraRearWheelsCollider[1];
    truck.ExtraRearWheelsCollider.resize(1);
    auto& breaker = *Object("Stage2").GetComponentInChildren<mudtruck::l2s6zilboz>();
    breaker.OnTriggerEnter(*truck.gameObject().GetComponent<platform::BoxCollider>());
    Frames(1);
    EXPECT_EQ(truck.RearLeftWheelCollider->camber, 20.0f);
    EXPECT_EQ(truck.RearRightWheelCollider->camber, 20.0f);
    EXPECT_EQ(truck.ExtraRearWheelsCollider[0]->camber, 20.0f);
    EXPECT_EQ(spare.camber, 0.0f) << "no longer one of the truck's extra rear wheels";
    EXPECT_FLOAT_EQ(truck.ExtraRearWheelsCollider[0]->wheelCollider().radius, 0.2f);
}

}  // namespace
