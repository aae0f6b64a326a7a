#pragma once

namespace platform {

// Makes the rendering components known to scene files and copies: Camera, Light,
// RenderEnvironment, MeshFilter, MeshRenderer, Terrain, LineRenderer, ParticleSystem.
void RegisterRenderComponents();

}  // namespace platform
