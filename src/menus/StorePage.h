#pragma once

#include <string>
#include <string_view>

namespace mudtruck {

// The store's page of a package: market://details?id=<package>.
std::string StoreLink(std::string_view package);

// Opens the store page through the platform's link opener. An empty package (not set in the
// service settings, which already said so) opens nothing.
void OpenStorePage(std::string_view package);

}  // namespace mudtruck
