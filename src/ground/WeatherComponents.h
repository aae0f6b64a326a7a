#pragma once

namespace mudtruck {

// Makes the weather, ambience and guide-sign components known to the scene loader.
void RegisterWeatherComponents();

}  // namespace mudtruck
