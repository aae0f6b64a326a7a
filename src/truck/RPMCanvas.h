#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace mudtruck {

class VDX_CarControllerV3;

// The truck's dashboard: at set-up it copies the speed label into the heat-rate readout, the
// overheat warning and the drive-mode label, and adds the fan and thermometer icons beside
// them; every frame it fills the heat and engine-speed gauges, writes the speed and shows
// whether the engine is heating up (and how fast) or cooling in park.
//
// The places below are local positions under the speed label's parent, in the dashboard's
// reference layout.
class RPMCanvas : public platform::Component {
    MUD_COMPONENT(RPMCanvas)
public:
    // Heat that fills the heat gauge (the engine fails above it).
    static constexpr float kFullHeat = 500.0f;
    static constexpr glm::vec3 kHeatRatePlace{61.0f, -510.0f, 0.0f};
    static constexpr int kHeatRateFontSize = 140;
    static constexpr glm::vec3 kDangerPlace{599.0f, -37.0f, 0.0f};
    static constexpr float kDangerTilt = 40.0f;
    static constexpr int kDangerFontSize = 200;
    static constexpr glm::vec3 kDriveModePlace{1206.0f, -126.0f, 0.0f};
    static constexpr int kDriveModeFontSize = 200;
    static constexpr glm::vec3 kFanPlace{412.0f, -297.0f, 0.0f};
    static constexpr float kFanScale = 3.0f;
    static constexpr glm::vec3 kThermometerPlace{-285.0f, -514.0f, 0.0f};
    static constexpr float kThermometerScale = 2.737487f;
    // The park readout is fixed, whatever the real cooling rate.
    static constexpr const char* kParkText = "- 5";
    static constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kFanColour{1.0f, 1.0f, 1.0f, 0.5f};

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // One decimal and no digit before the point below 1: 0 ".0", 0.5 ".5", 4 "4.0".
    static std::string OneDecimal(float value);

private:
    VDX_CarControllerV3* Truck() const;
    // A copy of the speed label under the same parent at `place`, upright and at scale 1.
    platform::Text& CopySpeedLabel(const std::string& name, glm::vec3 place, int fontSize);
    // A new raw image under the speed label's parent showing `picture`.
    platform::GameObject& MakeIcon(const std::string& name, const std::string& picture,
                                   glm::vec4 colour, float scale, glm::vec3 place);
    void ConnectDriveSelector(platform::Text& label);
    void ShowHeatRate(const VDX_CarControllerV3& car);

    platform::Ref<VDX_CarControllerV3> myc;

public:
    platform::Ref<platform::Image> Heat;
    platform::Ref<platform::Image> RPM;
    platform::Ref<platform::Text> speed;
    platform::Ref<platform::Text> headMultipler;

private:
    platform::Ref<platform::GameObject> fano;
    platform::Ref<platform::RawImage> temper;
};

}  // namespace mudtruck
