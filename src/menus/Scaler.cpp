/*
 * Sets the match once, when the component starts, so a later change of screen size does not alter
 * it.
 */
#include "menus/Scaler.h"

#include "platform/engine/Screen.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

float Scaler::MatchFor(int width, int height) {
    // Integer division drops the fraction: 2400×1080 gives 2 and match 1, while 1920×1080 gives 1
    // and match 0. A zero height counts as ratio 0.
    const int w = height != 0 ? width / height : 0;
    return w > 1 ? 1.0f : 0.0f;
}

void Scaler::Visit(platform::FieldVisitor& v) {
    FIELDS(v, mysc);
}

void Scaler::Start() {
    if (mysc) {
        mysc->matchWidthOrHeight = MatchFor(platform::Screen::width(), platform::Screen::height());
    }
}

}  // namespace mudtruck
