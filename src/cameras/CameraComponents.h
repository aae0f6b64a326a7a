#pragma once

namespace mudtruck {

// Registers the camera components and the tree fading they hand trees to.
void RegisterCameraComponents();

}  // namespace mudtruck
