/*
 * Counts `timer` down and, while it is positive, sets the scale from the size stored at start plus
 * a swing driven by the clock. Once it falls below zero, the stored size returns and the component
 * is destroyed.
 */
#include "truck/dikkatGecici.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void dikkatGecici::Visit(platform::FieldVisitor& v) {
    FIELDS(v, timer);
}

void dikkatGecici::Start() {
    sp = transform().localScale();
    x = sp.x;
    y = sp.y;
    z = sp.z;
}

void dikkatGecici::Update() {
    timer -= platform::Time::deltaTime();
    if (timer > 0.0f) {
        const float t = kRate * float(platform::Time::time());
        transform().SetLocalScale({x + platform::PingPong(t, kSwing * x),
                                   y + platform::PingPong(t, kSwing * y),
                                   z + platform::PingPong(t, kSwing * z)});
    } else if (timer < 0.0f) {
        yap = true;
        // Needed before the component goes, as the last pulse frame can have left the label at up
        // to 1.6 times its size.
        transform().SetLocalScale(sp);
        gameObject().scene().Destroy(*this);
    }
}

}  // namespace mudtruck
