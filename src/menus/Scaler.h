#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasScaler.h"

namespace mudtruck {

// Picks how a display root scales with the screen's shape when its scene starts: screens at
// least twice as wide as high keep the reference height, all others the reference width.
class Scaler : public platform::Component {
    MUD_COMPONENT(Scaler)
public:
    // The match for a screen of `width` × `height` pixels.
    static float MatchFor(int width, int height);

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;

    platform::Ref<platform::CanvasScaler> mysc;
};

}  // namespace mudtruck
