#pragma once

namespace platform {

// The engine's graphics quality level, 0 (fastest) to 3 (best). The renderer reads it every
// frame: levels 2 and 3 draw the sun's shadows, level 3 softer, finer and farther; higher
// levels filter surface textures more finely at a slant.
class QualitySettings {
public:
    static constexpr int kLevelCount = 4;
    static constexpr int kDefaultLevel = 3;

    static int GetQualityLevel();
    // Values outside 0..3 are clamped.
    static void SetQualityLevel(int level);

    static bool shadows();
    // Soft-edged shadows (filtered depth comparisons instead of one); level 3 only.
    static bool softShadows();
    // Side of the square shadow map in texels; 0 without shadows.
    static int shadowResolution();
    // How far from the camera shadows are drawn, in metres.
    static float shadowDistance();
    // Mip-mapped textures blend between their two nearest levels (no visible steps); the
    // best level only, as it costs a fifth of the frame on a software renderer.
    static bool trilinearFiltering();
    // Most texture reads per pixel for a surface seen at a slant (1: plain mip-mapping).
    static int anisotropicFiltering();

    static void Reset();
};

}  // namespace platform
