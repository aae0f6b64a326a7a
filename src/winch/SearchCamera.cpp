/*
 * Forwards the anchor search's view changes to the Camer component on the canvas; without one,
 * Showing is false and the other calls do nothing.
 */
#include "winch/SearchCamera.h"

#include "cameras/Camer.h"
#include "platform/core/GameObject.h"

namespace mudtruck::SearchCamera {

namespace {
constexpr int kSearchView = 2;
}  // namespace

bool Showing(const platform::GameObject& canvas) {
    const auto* camer = canvas.GetComponent<Camer>();
    // Target is tested first because two unset references would otherwise compare equal and count
    // as showing.
    return camer != nullptr && camer->Target && camer->Target.get() == camer->HeadSearch.get();
}

void Open(platform::GameObject& canvas) {
    if (auto* camer = canvas.GetComponent<Camer>()) {
        camer->ActiveSelector(kSearchView);
    }
}

void Close(platform::GameObject& canvas, bool clearTarget) {
    if (auto* camer = canvas.GetComponent<Camer>()) {
        if (clearTarget) {
            camer->Target = nullptr;
        }
        camer->ActiveSelector(camer->lastState);
    }
}

}  // namespace mudtruck::SearchCamera
