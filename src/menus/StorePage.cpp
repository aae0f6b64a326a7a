/*
 * Appends the package name to the market link unchanged, so callers pass it already well formed;
 * only opening tests for an empty one.
 */
#include "menus/StorePage.h"

#include "platform/services/Application.h"

namespace mudtruck {

std::string StoreLink(std::string_view package) {
    return "market://details?id=" + std::string(package);
}

void OpenStorePage(std::string_view package) {
    if (!package.empty()) {
        platform::Application::OpenURL(StoreLink(package));
    }
}

}  // namespace mudtruck
