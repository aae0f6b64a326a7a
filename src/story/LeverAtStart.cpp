/*
 * Sets the slider once, from Start, and does nothing when no slider is assigned.
 */
#include "story/LeverAtStart.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"

namespace mudtruck {

void LeverAtStart::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Gear, value);
}

void LeverAtStart::Start() {
    if (Gear) {
        Gear->SetValue(value);
    }
}

}  // namespace mudtruck
