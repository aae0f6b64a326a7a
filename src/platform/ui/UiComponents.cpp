/*
 * Hands the widget component types to ComponentRegistry, one Register call for each type in the
 * list. RegisterUiComponents has to run before a scene file that uses these widgets is read. A
 * widget type added later needs its header included here and a Register line of its own.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasScaler>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<EventSystem>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<Dropdown>();
    ComponentRegistry::Register<EventTrigger>();
}

}  // namespace platform
