#include "winch/SearchCamera.h"

#include "platform/core/GameObject.h"
#include "winch/TreeHookFinder.h"

namespace mudtruck::SearchCamera {

bool Showing(const platform::GameObject& canvas) {
    const auto* finder = canvas.GetComponent<TreeHookFinder>();
    return finder != nullptr && finder->searchViewShown;
}

void Open(platform::GameObject& canvas) {
    if (auto* finder = canvas.GetComponent<TreeHookFinder>()) {
        finder->searchViewShown = true;
    }
}

void Close(platform::GameObject& canvas, bool /*clearTarget*/) {
    if (auto* finder = canvas.GetComponent<TreeHookFinder>()) {
        finder->searchViewShown = false;
    }
}

}  // namespace mudtruck::SearchCamera
