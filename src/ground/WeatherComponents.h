#pragma once

namespace mudtruck {

// Makes the weather, ambience and guide-sign components known to the scene loader, and their
// sounds to the sound library.
void RegisterWeatherComponents();

}  // namespace mudtruck
