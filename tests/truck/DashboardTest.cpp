/*
 * Builds a small stage display around the test truck and checks that RPMCanvas creates its
 * readouts and icons, then shows the truck's values in them. The parts come into being on the
 * first frame after MakeDashboard(), so tests run one frame before looking any of them up. Most
 * then freeze the truck, write its fields, run another frame and compare text, colour, fill or
 * visibility. The overheat test leaves the controller running because the controller writes that
 * warning itself. The needle and fan tests at the end use single objects without a dashboard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "LeverRig.h"
#include "app/Backends.h"
#include "menus/UIFan.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "stage/GameEngine.h"
#include "truck/DashboardTextures.h"
#include "truck/Needles.h"
#include "truck/RPMCanvas.h"
#include "truck/WheelSelector.h"
#include "truck/buttondikkat.h"

namespace {

using mudtruck::DashboardTextures;
using mudtruck::RPMCanvas;
using platform::GameObject;

// Euler angles may come back as 0 to 360, while the tests expect signed tilts. DeltaAngle() maps
// 270 to -90, for example, so needles turning clockwise compare directly.
float TiltOf(const GameObject& object) {
    return platform::DeltaAngle(0.0f, object.transform().localEulerAngles().z);
}

// The dashboard of a stage display on the six-wheeled test truck: a panel holding the speed
// label and the two gauges, the drive selector "TorqShift" and the stage controller "Canvas".
class DashboardTest : public LeverRig {
protected:
    void SetUp() override {
        mudtruck::RegisterComponents();  // the dashboard copies its label through the registry
        LeverRig::SetUp();
    }

    // Only builds the objects; the dashboard sets itself up in the next frame. Until then a test
    // can still change what the set-up will find, such as the stage's pictures or the dashboard
    // itself.
    void MakeDashboard() {
        GameObject& canvas = scene().CreateObject("Canvas");
        stage = &canvas.AddComponent<mudtruck::GameEngine>();
        panel = &scene().CreateObject("Dashboard", &canvas.transform());
        panel->AddComponent<platform::RectTransform>();
        GameObject& speedObject = scene().CreateObject("Speed", &panel->transform());
        speedObject.AddComponent<platform::RectTransform>();
        speed = &speedObject.AddComponent<platform::Text>();
        // A scale and position that differ from those expected of the readouts, so a copy that
        // merely kept the label's own placement would be noticed.
        speedObject.transform().SetLocalScale(glm::vec3(0.5f));
        speedObject.transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
        GameObject& selector = scene().CreateObject("TorqShift");
        selector.AddComponent<mudtruck::WheelSelector>();
        dashboard = &panel->AddComponent<RPMCanvas>();
        dashboard->speed = *speed;
        dashboard->Heat = Gauge("Heat");
        dashboard->RPM = Gauge("RPM");
    }
    platform::Image* Gauge(const std::string& name) {
        GameObject& gauge = scene().CreateObject(name, &panel->transform());
        gauge.AddComponent<platform::RectTransform>();
        return &gauge.AddComponent<platform::Image>();
    }
    // Looks a part up among the panel's children by name. Parts that are switched off are found
    // too, which the checks on the hidden fan depend on.
    GameObject& Part(const std::string& name) {
        platform::Transform* part = panel->transform().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return part->gameObject();
    }
    platform::Text& Label(const std::string& name) {
        return *Part(name).GetComponent<platform::Text>();
    }
    platform::RawImage& Icon(const std::string& name) {
        return *Part(name).GetComponent<platform::RawImage>();
    }
    // Holds the truck's values still: the controller stops updating them.
    void FreezeTruck() { car->SetEnabled(false); }

    // These point at objects owned by the scene and are null until MakeDashboard() has run.
    mudtruck::GameEngine* stage = nullptr;
    GameObject* panel = nullptr;
    platform::Text* speed = nullptr;
    RPMCanvas* dashboard = nullptr;
};

TEST_F(DashboardTest, SetUpPlacesTheReadoutsAndIconsBesideTheSpeedLabel) {
    MakeDashboard();
    engine.Frame(kFrame);
    struct Case {
        const char* name;
        glm::vec3 place;
        float tilt, scale;
    };
    // Places are relative to the panel. The danger label is the only part that is tilted, and only
    // the two icons are enlarged.
    const Case cases[] = {
        {"HeatRate", {61.0f, -510.0f, 0.0f}, 0.0f, 1.0f},
        {"Danger", {599.0f, -37.0f, 0.0f}, 40.0f, 1.0f},
        {"DriveMode", {1206.0f, -126.0f, 0.0f}, 0.0f, 1.0f},
        {"Fan", {412.0f, -297.0f, 0.0f}, 0.0f, 3.0f},
        {"Thermometer", {-285.0f, -514.0f, 0.0f}, 0.0f, 2.737487f},
    };
    for (const Case& c : cases) {
        const GameObject& part = Part(c.name);
        const platform::Transform& placed = part.transform();
        EXPECT_EQ(placed.parent(), &panel->transform()) << c.name;
        EXPECT_NEAR(glm::distance(placed.localPosition(), c.place), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(TiltOf(part), c.tilt, 1e-3f) << c.name;
        EXPECT_NEAR(placed.localScale().x, c.scale, 1e-6f) << c.name;
        EXPECT_NEAR(placed.localScale().y, c.scale, 1e-6f) << c.name;
    }
    EXPECT_EQ(Label("HeatRate").fontSize, 140);
    EXPECT_EQ(Label("DriveMode").fontSize, 200);
    EXPECT_EQ(dashboard->headMultipler.get(), &Label("HeatRate"));
    // The readouts have a scale of 1, while the label they were copied from must keep its 0.5.
    EXPECT_EQ(speed->transform().localScale(), glm::vec3(0.5f));

    // The drive selector writes its mode into the new label at once.
    auto* selector = scene().Find("TorqShift")->GetComponent<mudtruck::WheelSelector>();
    EXPECT_EQ(selector->ckct.get(), &Label("DriveMode"));
    EXPECT_EQ(Label("DriveMode").text, "2x6");

    EXPECT_NE(Part("Fan").GetComponent<mudtruck::UIFan>(), nullptr);
    EXPECT_EQ(Icon("Fan").texture, DashboardTextures::kFan);
    EXPECT_EQ(Icon("Fan").color, RPMCanvas::kFanColour);
    EXPECT_EQ(Icon("Thermometer").texture, DashboardTextures::kThermometer);
    // An icon holds only the name of its texture. The picture itself has to be in the sprite
    // library under that name, or there would be nothing to draw.
    EXPECT_NE(platform::SpriteLibrary::Get(DashboardTextures::kFan), nullptr);
}

// The readouts are copies of the speed label. With the dashboard on that very label, a copy can
// bring along an RPMCanvas of its own, which must not build a second set of parts.
TEST_F(DashboardTest, ADashboardOnTheSpeedLabelItselfIsSetUpOnce) {
    MakeDashboard();
    // Removed before the first frame, so the panel's own dashboard never gets to create parts that
    // would be counted below.
    scene().Destroy(*dashboard);
    speed->gameObject().AddComponent<RPMCanvas>().speed = *speed;
    // Several frames rather than one, so that a copied dashboard would have had its chance to set
    // itself up.
    Run(0.1);
    size_t readouts = 0;
    for (const platform::Transform* part : panel->transform().children()) {
        // Find() would stop at the first match, so the children are counted to reveal a duplicate.
        readouts += part->gameObject().name() == "HeatRate" ? 1 : 0;
    }
    EXPECT_EQ(readouts, 1u);
}

TEST_F(DashboardTest, TheStageControllersPicturesReplaceTheDrawnIcons) {
    MakeDashboard();
    // One picture has a name and the other does not. The named one must be listed in the sprite
    // library under its own name. For the unnamed one the test asks only that the icon's name is
    // not the drawn thermometer's and leads to the stage's picture.
    auto fan = std::make_shared<platform::Texture>(4, 4, "pictures/fan-art");
    stage->FanTexture = fan;
    stage->TempTexture = std::make_shared<platform::Texture>(4, 4);
    engine.Frame(kFrame);
    EXPECT_EQ(Icon("Fan").texture, "pictures/fan-art");
    EXPECT_EQ(platform::SpriteLibrary::Get("pictures/fan-art"), fan);
    const std::string thermometer = Icon("Thermometer").texture;
    EXPECT_NE(thermometer, DashboardTextures::kThermometer);
    EXPECT_EQ(platform::SpriteLibrary::Get(thermometer), stage->TempTexture.texture());
}

TEST_F(DashboardTest, TheOverheatLabelStartsEmptyAndCarriesTheTrucksWarning) {
    MakeDashboard();
    engine.Frame(kFrame);
    platform::Text& danger = Label("Danger");
    // The dashboard hands its new label to the truck during set-up; from then on the controller
    // fills in the text.
    EXPECT_EQ(car->dangerText.get(), &danger);
    EXPECT_EQ(danger.text, "");
    EXPECT_EQ(danger.fontSize, 200);
    EXPECT_EQ(danger.color, RPMCanvas::kRed);
    EXPECT_NE(danger.gameObject().GetComponent<mudtruck::buttondikkat>(), nullptr);

    // The warning needs more than 450 degrees of heat: exactly 450 clears it and 455 brings it
    // back. The repeated value above the limit checks that the text stays while the heat goes on
    // rising.
    const std::pair<float, const char*> steps[] = {
        {460.0f, "Danger"}, {470.0f, "Danger"}, {450.0f, ""}, {455.0f, "Danger"}};
    for (const auto& [heat, text] : steps) {
        car->EngineHeat = heat;
        engine.Frame(kFrame);
        EXPECT_EQ(danger.text, text) << "heat " << heat;
    }
}

TEST_F(DashboardTest, GaugesAndSpeedFollowTheTruck) {
    MakeDashboard();
    engine.Frame(kFrame);
    // With the controller running, the values written below would be recalculated before the
    // dashboard reads them.
    FreezeTruck();
    struct Case {
        float heat, rpm, maxRpm, kmh;
        float heatFill, rpmFill;
        const char* speedText;
    };
    // Heat fills its gauge in proportion to 500, so 125 gives 0.25. Revolutions are divided by
    // maxEngineRPM: 1500 / 6000 is 0.25, and 7700 / 7000 = 1.1 is held at 1. The speed is cut to a
    // whole number, not rounded: 12.9 reads 12 and 99.99 reads 99.
    const Case cases[] = {
        {0.0f, 0.0f, 7000.0f, 0.0f, 0.0f, 0.0f, "0"},
        {250.0f, 3500.0f, 7000.0f, 12.9f, 0.5f, 0.5f, "12"},
        {500.0f, 7000.0f, 7000.0f, 99.99f, 1.0f, 1.0f, "99"},
        // The limiter lets the engine run up to a tenth over its top speed: the gauge stays full.
        {100.0f, 7700.0f, 7000.0f, 0.4f, 0.2f, 1.0f, "0"},
        {125.0f, 1500.0f, 6000.0f, 130.0f, 0.25f, 0.25f, "130"},
    };
    for (const Case& c : cases) {
        car->EngineHeat = c.heat;
        car->engineRPM = c.rpm;
        car->maxEngineRPM = c.maxRpm;
        car->speed = c.kmh;
        engine.Frame(kFrame);
        EXPECT_NEAR(dashboard->Heat->fillAmount(), c.heatFill, 1e-6f) << "heat " << c.heat;
        EXPECT_NEAR(dashboard->RPM->fillAmount(), c.rpmFill, 1e-6f) << "rpm " << c.rpm;
        EXPECT_EQ(speed->text, c.speedText) << "speed " << c.kmh;
    }
}

TEST_F(DashboardTest, TheHeatReadoutShowsHeatingInGearAndCoolingInPark) {
    MakeDashboard();
    engine.Frame(kFrame);
    FreezeTruck();
    struct Case {
        bool park, fourWheel;
        float heater, gas;
        const char* text;
        glm::vec4 colour;
        bool fanShown;
    };
    const glm::vec4 green = RPMCanvas::kGreen, red = RPMCanvas::kRed, white = RPMCanvas::kWhite;
    // In gear the readout is Heater * gasInput, so 4 * 0.75 shows +3.0 and 1 * 0.5 shows +.5. In
    // park it is "- 5" whatever the heater and throttle are. Green marks park, red four-wheel
    // drive in gear and white two-wheel drive in gear; the fan shows in park only.
    const Case cases[] = {
        {true, true, 4.0f, 1.0f, "- 5", green, true},
        {false, true, 4.0f, 1.0f, "+4.0", red, false},
        {false, true, 4.0f, 0.0f, "+.0", red, false},
        {true, false, 1.0f, 0.0f, "- 5", green, true},
        {false, false, 1.0f, 0.5f, "+.5", white, false},
        {false, false, 1.0f, 1.0f, "+1.0", white, false},
        {false, true, 4.0f, 0.75f, "+3.0", red, false},
    };
    for (const Case& c : cases) {
        car->ParkPos = c.park;
        // This flag on the truck is what the dashboard takes as four-wheel drive.
        car->applyEngineTorqueToExtraRearWheelColliders = c.fourWheel;
        car->Heater = c.heater;
        car->gasInput = c.gas;
        engine.Frame(kFrame);
        const std::string where = std::string(c.park ? "park" : "gear") +
                                  (c.fourWheel ? " 4WD " : " 2WD ") + std::to_string(c.gas);
        EXPECT_EQ(Label("HeatRate").text, c.text) << where;
        EXPECT_EQ(Label("HeatRate").color, c.colour) << where;
        EXPECT_EQ(Icon("Thermometer").color, c.colour) << where;
        EXPECT_EQ(Part("Fan").activeSelf(), c.fanShown) << where;
    }
}

TEST_F(DashboardTest, OneDecimalDropsTheLeadingZero) {
    // Rounding comes before the zero is dropped: 0.96 becomes 1.0 and keeps its digit, while 0.05
    // becomes .1. A minus sign stays in front of the point. -2.25 is an exact tie in binary and
    // goes away from zero, to -2.3.
    const std::pair<float, const char*> cases[] = {
        {0.0f, ".0"},  {0.04f, ".0"},    {0.05f, ".1"},  {0.5f, ".5"},     {0.96f, "1.0"},
        {4.0f, "4.0"}, {12.34f, "12.3"}, {-0.5f, "-.5"}, {-2.25f, "-2.3"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(RPMCanvas::OneDecimal(value), text) << value;
    }
}

TEST_F(DashboardTest, NeedleAnglesByFlagWithTheLastFlagWinning) {
    GameObject& needleObject = scene().CreateObject("Needle");
    auto& needle = needleObject.AddComponent<mudtruck::Needles>();
    needle.MaxAngle = -180.0f;
    engine.Frame(kFrame);
    FreezeTruck();
    // Four values at different fractions of their range, so each flag gives an angle of its own:
    // 3500 / 7000, 55 / 220, a throttle of 0.6 and a heat of 400 / 500. Times -180 these are -90,
    // -45, -108 and -144.
    car->engineRPM = 3500.0f;
    car->maxEngineRPM = 7000.0f;
    car->speed = 55.0f;
    car->maxspeed = 220.0f;
    car->EngineHeat = 400.0f;
    car->gasInput = 0.6f;
    // Fuel on, no gear change and no limiter, so the effective throttle equals the 0.6 in
    // gasInput.
    car->fuelInput = 1.0f;
    car->changingGear = false;
    car->cutGas = false;
    struct Case {
        bool rpm, kmh, input, heat;
        float angle;
    };
    // Where several flags are set, the expected angle belongs to the rightmost one: RPM with KMH
    // gives the speed's -45, and RPM with Heat gives the heat's -144.
    const Case cases[] = {
        {false, false, false, false, 0.0f},   {true, false, false, false, -90.0f},
        {false, true, false, false, -45.0f},  {false, false, true, false, -108.0f},
        {false, false, false, true, -144.0f}, {true, false, false, true, -144.0f},
        {true, true, false, false, -45.0f},   {true, true, true, false, -108.0f},
    };
    for (const Case& c : cases) {
        needle.RPM = c.rpm;
        needle.KMH = c.kmh;
        needle.Input = c.input;
        needle.Heat = c.heat;
        engine.Frame(kFrame);
        EXPECT_NEAR(TiltOf(needleObject), c.angle, 1e-3f) << c.rpm << c.kmh << c.input << c.heat;
    }
    // The throttle needle shows the effective throttle: none while the fuel is cut.
    needle.RPM = needle.KMH = needle.Heat = false;
    needle.Input = true;
    car->fuelInput = 0.0f;
    engine.Frame(kFrame);
    EXPECT_NEAR(TiltOf(needleObject), 0.0f, 1e-3f);
}

TEST_F(DashboardTest, TheFanTurnsHalfARoundPerSecondOfGameTime) {
    // Half a round is 180 degrees per second, so 0.5 s turns the fan by 90. Run() counts unscaled
    // time: at half speed the same run gives 45, and a stopped clock gives none.
    const std::pair<float, float> cases[] = {{1.0f, 90.0f}, {0.5f, 45.0f}, {0.0f, 0.0f}};
    for (const auto& [timeScale, degrees] : cases) {
        GameObject& fan = scene().CreateObject("Fan");
        fan.AddComponent<mudtruck::UIFan>();
        platform::Time::SetTimeScale(timeScale);
        // One frame lets the new fan begin before its starting angle is read. The turn measured
        // afterwards stays under 180 degrees, beyond which DeltaAngle() would report the shorter
        // way round.
        engine.Frame(kFrame);
        const float start = TiltOf(fan);
        Run(0.5);
        EXPECT_NEAR(platform::DeltaAngle(start, TiltOf(fan)), degrees, 1e-2f)
            << "time scale " << timeScale;
        scene().Destroy(fan);
    }
}

}  // namespace
