/*
 * Start needs the speed label, which is the template for the copied texts and supplies the parent
 * for the icons. It looks up the truck first because the warning label is handed to it, and keeps
 * the heat readout, fan and thermometer for Update to change. Update copies the truck's values
 * straight into the widgets and stores nothing between frames. The drive-mode label goes to the
 * wheel selector, and Update leaves it alone.
 */
#include "truck/RPMCanvas.h"

#include <cmath>
#include <cstdlib>

#include "menus/UIFan.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "stage/GameEngine.h"
#include "truck/DashboardTextures.h"
#include "truck/VDX_CarControllerV3.h"
#include "truck/WheelSelector.h"
#include "truck/buttondikkat.h"

namespace mudtruck {
namespace {

// Null when the scene has no "Canvas" or that object has no GameEngine; Start then uses the drawn
// pictures.
const GameEngine* StageController(const platform::Scene& scene) {
    platform::GameObject* canvas = scene.Find("Canvas");
    return canvas != nullptr ? canvas->GetComponent<GameEngine>() : nullptr;
}

// The sprite name of a picture the stage controller holds, or the dashboard's own drawing
// when it holds none.
std::string PictureName(const platform::TexturePtr& picture, const std::string& field,
                        const char* drawn) {
    if (!picture) {
        return drawn;
    }
    // Raw images refer to pictures by name, so an unnamed one gets a name from its field, such as
    // "GameEngine.FanTexture". This keeps two unnamed pictures from sharing one entry.
    const std::string name = picture->name().empty() ? "GameEngine." + field : picture->name();
    platform::SpriteLibrary::Register(name, picture);
    return name;
}

}  // namespace

void RPMCanvas::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Heat, RPM, speed);
}

VDX_CarControllerV3* RPMCanvas::Truck() const {
    platform::GameObject* truck = gameObject().scene().FindWithTag("Player");
    return truck != nullptr ? truck->GetComponent<VDX_CarControllerV3>() : nullptr;
}

void RPMCanvas::Start() {
    myc = Truck();
    // With no label to copy, the readout and icons stay unset, and Update skips the heat rate but
    // still fills the gauges.
    if (!speed) {
        return;
    }
    headMultipler = CopySpeedLabel("HeatRate", kHeatRatePlace, kHeatRateFontSize);

    platform::Text& danger = CopySpeedLabel("Danger", kDangerPlace, kDangerFontSize);
    danger.transform().SetLocalRotation(platform::Euler(0.0f, 0.0f, kDangerTilt));
    danger.gameObject().AddComponent<buttondikkat>();
    if (myc) {
        myc->dangerText = danger;
    }
    // The copy carries the speed label's text, which would otherwise show as a warning from the
    // start.
    danger.text.clear();
    danger.color = kRed;

    platform::Text& driveMode = CopySpeedLabel("DriveMode", kDriveModePlace, kDriveModeFontSize);
    // Cleared before the selector is connected, so that text set during the connection isn't
    // wiped.
    driveMode.text.clear();
    ConnectDriveSelector(driveMode);

    const GameEngine* stage = StageController(gameObject().scene());
    const std::string fan = PictureName(stage != nullptr ? stage->FanTexture.texture() : nullptr,
                                        "FanTexture", DashboardTextures::kFan);
    fano = MakeIcon("Fan", fan, kFanColour, kFanScale, kFanPlace);
    fano->AddComponent<UIFan>();
    const std::string thermometer =
        PictureName(stage != nullptr ? stage->TempTexture.texture() : nullptr, "TempTexture",
                    DashboardTextures::kThermometer);
    // Only the thermometer's colour changes, so its image is kept; the fan is switched on and off,
    // so its object is kept.
    temper = MakeIcon("Thermometer", thermometer, kWhite, kThermometerScale, kThermometerPlace)
                 .GetComponent<platform::RawImage>();
}

platform::Text& RPMCanvas::CopySpeedLabel(const std::string& name, glm::vec3 place, int fontSize) {
    platform::Transform* parent = speed->transform().parent();
    platform::Placement placement;
    placement.parent = parent;
    platform::GameObject& copy =
        platform::ObjectCopier::Instantiate(speed->gameObject(), gameObject().scene(), placement);
    // A dashboard set up on the speed label itself must not copy itself again.
    if (auto* again = copy.GetComponent<RPMCanvas>()) {
        gameObject().scene().Destroy(*again);
    }
    copy.SetName(name);
    copy.transform().SetLocalScale(glm::vec3(1.0f));
    // glm's constructor takes w first, so this is the identity: no rotation.
    copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.transform().SetLocalPosition(place);
    // Not null: the copied object is the one that holds the speed text.
    platform::Text& label = *copy.GetComponent<platform::Text>();
    label.fontSize = fontSize;
    return label;
}

platform::GameObject& RPMCanvas::MakeIcon(const std::string& name, const std::string& picture,
                                          glm::vec4 colour, float scale, glm::vec3 place) {
    platform::GameObject& icon =
        gameObject().scene().CreateObject(name, speed->transform().parent());
    icon.AddComponent<platform::RectTransform>();
    auto& image = icon.AddComponent<platform::RawImage>();
    image.texture = picture;
    image.color = colour;
    // Lets clicks and touches reach whatever lies under the icon.
    image.raycastTarget = false;
    icon.transform().SetLocalScale(glm::vec3(scale));
    icon.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    icon.transform().SetLocalPosition(place);
    return icon;
}

// Without a "TorqShift" object that has a selector, the drive-mode label simply stays empty.
void RPMCanvas::ConnectDriveSelector(platform::Text& label) {
    platform::GameObject* selectorObject = gameObject().scene().Find("TorqShift");
    auto* selector =
        selectorObject != nullptr ? selectorObject->GetComponent<WheelSelector>() : nullptr;
    if (selector != nullptr) {
        // The label must be in place before the call below, which can then use it.
        selector->ckct = label;
        selector->ChangeCekerText();
    }
}

void RPMCanvas::Update() {
    if (!myc) {
        return;
    }
    const VDX_CarControllerV3& car = *myc;
    if (Heat) {
        Heat->SetFillAmount(car.EngineHeat / kFullHeat);
    }
    if (RPM) {
        RPM->SetFillAmount(car.engineRPM / car.maxEngineRPM);
    }
    if (speed) {
        // Rounds down: 57.9 shows as "57".
        speed->text = std::to_string(int(std::floor(car.speed)));
    }
    if (headMultipler && fano && temper) {
        ShowHeatRate(car);
    }
}

// In park the text is fixed, the fan shows and everything is green. Otherwise the rate is written,
// the fan is hidden, and text and thermometer share one colour: red in four-wheel drive, white
// without it.
void RPMCanvas::ShowHeatRate(const VDX_CarControllerV3& car) {
    if (car.ParkPos) {
        headMultipler->text = kParkText;
        headMultipler->color = kGreen;
        fano->SetActive(true);
        temper->color = kGreen;
        return;
    }
    // A Heater of 4 at half throttle reads "+2.0"; with no throttle it reads "+.0".
    headMultipler->text = "+" + OneDecimal(car.Heater * car.gasInput);
    fano->SetActive(false);
    const glm::vec4 colour = car.applyEngineTorqueToExtraRearWheelColliders ? kRed : kWhite;
    temper->color = colour;
    headMultipler->color = colour;
}

std::string RPMCanvas::OneDecimal(float value) {
    // Rounding to whole tenths first lets a carry reach the whole part: 0.96 becomes 10 tenths and
    // reads "1.0". It also drops the sign of tiny values: -0.04 becomes 0 tenths and reads ".0".
    const long tenths = std::lround(double(value) * 10.0);
    const long whole = std::labs(tenths) / 10;
    // The sign is written separately and the digits come from the absolute value, because the
    // remainder of a negative number is negative: -0.5 gives -5 tenths and reads "-.5".
    return (tenths < 0 ? "-" : "") + (whole > 0 ? std::to_string(whole) : std::string()) + "." +
           std::to_string(std::labs(tenths) % 10);
}

}  // namespace mudtruck
