#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

// The component sits in its own namespace because mudtruck::Options is taken by the
// command-line options; scene files know it as "Options" all the same.
namespace mudtruck::menus {

// The options panel: steering sensitivity, graphics quality, sound, vibration and the
// steering method. Every change is stored at once; quality and steering method also go to
// the truck (the object tagged "Player") when there is one. The widgets' value-changed events
// send "ChangeSens", "ChangeQuality", "ChangeVibration", "ChangeVolume" and, with the
// toggle's index as int argument, "Methoder" to this object.
class Options : public platform::Component {
    MUD_COMPONENT(Options)
public:
    // How long the lists ignore changes after the panel first opens, real seconds.
    static constexpr float kSettleSeconds = 0.01f;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void ChangeSens();
    void ChangeQuality();
    void ChangeVibration();
    void ChangeVolume();
    void Methoder(int32_t y);

    platform::Ref<platform::Slider> sens;
    platform::Ref<platform::Dropdown> quality;
    platform::Ref<platform::Dropdown> volume;
    platform::Ref<platform::Dropdown> vibration;
    std::vector<platform::Ref<platform::Toggle>> Methods;

private:
    void SetListsInteractable(bool interactable);
    void LoadWidgets();
    // The toggle that stands for a stored steering method: any unknown method is the last
    // (tilting), as the truck reads it.
    size_t MethodToggle(int32_t steer) const;
    platform::Routine MakeInteractable();

    bool loaded_ = false;
    bool settled_ = false;
    // Methoder is switching the other toggles off.
    bool switchingMethods_ = false;
};

}  // namespace mudtruck::menus
