#pragma once

namespace mudtruck {

// Registers the clips the game makes in code, so scene and template files can name them.
void RegisterSounds();

}  // namespace mudtruck
