/*
 * Checks how the truck's engine heat rises and falls and what follows from it: the warning, the
 * one-time engine failure, the cooling zone and the exhaust smoke. Tests put a heat straight into
 * the controller, let frames or seconds pass, and read back the heat or the objects attached to
 * the truck. The controller has to stay enabled throughout, since it does the heating, cooling and
 * warning in its own updates. Throttle counts only as far as it reaches the engine, so a test must
 * let a gear change finish before measuring a rate.
 */
#include <gtest/gtest.h>

#include "LeverRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "stage/GameEngine.h"
#include "truck/EngineCooler.h"
#include "truck/Exhaust.h"
#include "truck/buttondikkat.h"

namespace {

class HeatTest : public LeverRig {
protected:
    // Heat change over one second after the lever, drive mode and throttle have settled.
    float HeatPerSecond(bool fourWheel, bool park, float gas, float startHeat) {
        // 1 selects four-wheel drive and 0 two-wheel drive; lever position 0 is park and 2 a
        // driving position.
        car->ChangeWheel(fourWheel ? 1 : 0);
        car->GearKnob(park ? 0 : 2);
        car->gasInput = gas;
        Run(1.0);
        // Written after the settling second, so heat gained or lost during the lever's gear change
        // stays out of the result.
        car->EngineHeat = startHeat;
        Run(1.0);
        return car->EngineHeat - startHeat;
    }

    // A stage display: "Canvas" with the stage controller, the danger label with its pulse
    // (off until the warning) and the gear-lever hint, hidden.
    void MakeDashboard() {
        platform::GameObject& canvas = scene().CreateObject("Canvas");
        stage = &canvas.AddComponent<mudtruck::GameEngine>();
        failed = &scene().CreateObject("Failed", &canvas.transform());
        failed->SetActive(false);
        stage->FailedObj = *failed;
        platform::GameObject& label = scene().CreateObject("Danger", &canvas.transform());
        danger = &label.AddComponent<platform::Text>();
        pulse = &label.AddComponent<mudtruck::buttondikkat>();
        pulse->SetEnabled(false);
        hint = &scene().CreateObject("Hint", &canvas.transform());
        hint->SetActive(false);
        // The truck knows the display only through these two references. Without them it has no
        // label or hint to switch.
        car->dangerText = *danger;
        car->DikkatHandle = *hint;
    }

    mudtruck::GameEngine* stage = nullptr;
    platform::GameObject* failed = nullptr;
    platform::Text* danger = nullptr;
    mudtruck::buttondikkat* pulse = nullptr;
    platform::GameObject* hint = nullptr;
};

TEST_F(HeatTest, HeatRatesByDriveModeLeverAndThrottle) {
    struct Case {
        bool fourWheel, park;
        float gas, startHeat, change;
    };
    // Full throttle adds 1 per second in two-wheel drive and 4 in four-wheel drive, in proportion
    // to the pedal. Park takes away 40 at the same time, so four-wheel drive in park gives 4 - 40
    // = -36. Heat stops at 0: starting from 10, only 10 can be lost. In gear without throttle it
    // does not change at all.
    const Case cases[] = {
        {false, false, 1.0f, 0.0f, 1.0f},    {true, false, 1.0f, 0.0f, 4.0f},
        {false, false, 0.5f, 0.0f, 0.5f},    {false, true, 0.0f, 100.0f, -40.0f},
        {false, true, 1.0f, 100.0f, -39.0f}, {true, true, 1.0f, 100.0f, -36.0f},
        {false, true, 0.0f, 10.0f, -10.0f},  {true, false, 0.0f, 10.0f, 0.0f},
    };
    StartEngine();
    for (const Case& c : cases) {
        EXPECT_NEAR(HeatPerSecond(c.fourWheel, c.park, c.gas, c.startHeat), c.change, 1e-3f)
            << (c.fourWheel ? "4WD" : "2WD") << (c.park ? " park" : "") << " gas " << c.gas
            << " from " << c.startHeat;
    }
}

TEST_F(HeatTest, HeatRisesOnlyWithTheEffectiveThrottle) {
    StartEngine();
    car->ChangeWheel(1);
    car->gasInput = 1.0f;
    car->GearKnob(3);  // a gear change cuts the throttle while it runs
    ASSERT_TRUE(car->changingGear);
    Run(0.3);
    // Still changing at the end of the run, so the whole 0.3 s passed with the throttle cut and
    // the zero heat below is down to that.
    ASSERT_TRUE(car->changingGear);
    EXPECT_EQ(car->EngineHeat, 0.0f);

    Run(1.0);
    car->KillEngine();
    Run(0.1);
    const float stopped = car->EngineHeat;
    // The change has finished by now and the engine has warmed up, so there is heat to hold
    // steady. The pedal field is not released, which leaves the killed engine as the reason why
    // the heat stops rising.
    EXPECT_GT(stopped, 0.0f);
    Run(1.0);
    EXPECT_EQ(car->EngineHeat, stopped);
}

TEST_F(HeatTest, WarningAbove450AndOneFailureAbove500) {
    MakeDashboard();
    StartEngine();
    struct Case {
        float heat;
        const char* text;
        bool hintShown;
    };
    // Both limits are exclusive: 450 gives no warning and 500 does not yet stop the engine. Going
    // back to 450 clears the text and the hint, and 480 raises them a second time.
    const Case cases[] = {
        {450.0f, "", false}, {450.01f, "Danger", true}, {500.0f, "Danger", true},
        {450.0f, "", false}, {449.0f, "", false},       {480.0f, "Danger", true},
    };
    for (const Case& c : cases) {
        car->EngineHeat = c.heat;
        engine.Frame(kFrame);
        EXPECT_EQ(danger->text, c.text) << "heat " << c.heat;
        EXPECT_EQ(hint->activeSelf(), c.hintShown) << "heat " << c.heat;
        EXPECT_TRUE(car->engineRunning) << "heat " << c.heat;
    }
    EXPECT_TRUE(pulse->enabled());

    car->EngineHeat = 500.5f;
    engine.Frame(kFrame);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->fuelInput, 0.0f);
    EXPECT_EQ(danger->text, "Danger");  // the label stays as it was

    // Still overheated: the failure does not fire again.
    car->engineRunning = true;
    // The engine is put back by hand while the heat is still 500.5. A failure that fired again
    // would stop it within the next half second.
    car->fuelInput = 1.0f;
    Run(0.5);
    EXPECT_TRUE(car->engineRunning);
    // The failure panel is checked about 2.5 s after the engine stopped, not in the same frame.
    Run(2.0);
    EXPECT_TRUE(failed->activeSelf());
}

TEST_F(HeatTest, WithoutADashboardTheHintAloneFollowsTheHeat) {
    platform::GameObject& hintObject = scene().CreateObject("Hint");
    hintObject.SetActive(false);
    // dangerText is left unset, so the controller has to switch the hint without a label to write
    // to.
    car->DikkatHandle = hintObject;
    const std::pair<float, bool> steps[] = {{460.0f, true}, {470.0f, true}, {440.0f, false}};
    for (const auto& [heat, shown] : steps) {
        car->EngineHeat = heat;
        engine.Frame(kFrame);
        EXPECT_EQ(hintObject.activeSelf(), shown) << "heat " << heat;
    }
}

TEST_F(HeatTest, ACoolingZoneCoolsTheTruckInsideDownToForty) {
    auto& body = car->gameObject().AddComponent<platform::BoxCollider>();
    platform::GameObject& stranger = scene().CreateObject("Crate");
    auto& crate = stranger.AddComponent<platform::BoxCollider>();
    auto& zone = scene().CreateObject("Cooler").AddComponent<mudtruck::EngineCooler>();
    engine.Frame(kFrame);
    car->EngineHeat = 100.0f;

    // The trigger calls are made by hand, so no physical overlap is needed. A collider that does
    // not belong to the truck must leave its heat alone.
    zone.OnTriggerEnter(crate);
    Run(1.0);
    EXPECT_FLOAT_EQ(car->EngineHeat, 100.0f);

    zone.OnTriggerEnter(body);
    Run(1.0);
    EXPECT_NEAR(car->EngineHeat, 80.0f, 1e-3f);

    // The zone takes 20 per second while the heat is above 40 and does not clamp the result. The
    // last step may therefore end below 40, by less than one frame's share of 20 * kFrame.
    car->EngineHeat = 40.5f;
    Run(1.0);
    EXPECT_LT(car->EngineHeat, 40.0f);
    EXPECT_GT(car->EngineHeat, 40.0f - 20.0f * float(kFrame));

    car->EngineHeat = 100.0f;
    zone.OnTriggerExit(body);
    Run(1.0);
    EXPECT_FLOAT_EQ(car->EngineHeat, 100.0f);
}

TEST_F(HeatTest, AColliderOnAChildOfTheTruckCountsForTheZone) {
    // The collider and the "Player" tag sit on the child, the controller on its parent, so the
    // zone has to find the truck from the child.
    platform::GameObject& cab = scene().CreateObject("Cab", &car->transform());
    cab.SetTag("Player");
    auto& collider = cab.AddComponent<platform::BoxCollider>();
    auto& zone = scene().CreateObject("Cooler").AddComponent<mudtruck::EngineCooler>();
    engine.Frame(kFrame);
    car->EngineHeat = 100.0f;
    zone.OnTriggerEnter(collider);
    Run(1.0);
    EXPECT_NEAR(car->EngineHeat, 80.0f, 1e-3f);
}

TEST_F(HeatTest, ExhaustSmokeThickensWithRevsInGearZeroOnly) {
    struct Case {
        int gear;
        float rpm, rate;
    };
    // In gear 0 the rate is 5 plus a hundredth of the revolutions: 2000 gives 25 and 7700 gives
    // 82. Any other gear in the table stays at 5, whatever the engine speed.
    const Case cases[] = {{0, 0.0f, 5.0f},     {0, 2000.0f, 25.0f}, {0, 4000.0f, 45.0f},
                          {0, 7700.0f, 82.0f}, {1, 4000.0f, 5.0f},  {5, 0.0f, 5.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mudtruck::Exhaust::EmissionRate(c.gear, c.rpm), c.rate)
            << "gear " << c.gear << " at " << c.rpm;
    }

    platform::GameObject& pipe = scene().CreateObject("Exhaust", &car->transform());
    auto& smoke = pipe.AddComponent<platform::ParticleSystem>();
    pipe.AddComponent<mudtruck::Exhaust>();
    StartEngine();
    // The formula below holds in gear 0 only; in another gear the comparison would fail for the
    // wrong reason.
    ASSERT_EQ(car->currentGear, 0);
    EXPECT_FLOAT_EQ(smoke.emission.rateOverTime, 5.0f + 40.0f * car->engineRPM / 4000.0f);
}

}  // namespace
