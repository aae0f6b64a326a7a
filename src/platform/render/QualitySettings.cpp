/*
 * Keeps one process-wide quality level and answers each question about it from a constant table
 * with one row per level. SetQualityLevel and Reset write the level; the getters look it up on
 * each call, so a change shows at the next read.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

struct Level {
    int shadowResolution;
    float shadowDistance;
    bool softShadows;
    bool trilinear;
    int anisotropy;
};

// Rows run from level 0 to level 3; a shadow resolution of 0 is what turns shadows off.
constexpr std::array<Level, QualitySettings::kLevelCount> kLevels{{
    {0, 0.0f, false, false, 2},
    {0, 0.0f, false, false, 4},
    {1024, 40.0f, false, false, 4},
    {1536, 60.0f, true, true, 8},
}};

int& Current() {
    static int level = QualitySettings::kDefaultLevel;
    return level;
}

}  // namespace

int QualitySettings::GetQualityLevel() {
    return Current();
}

void QualitySettings::SetQualityLevel(int level) {
    // Clamping keeps the unchecked table lookups in range: 7 becomes 3 and -2 becomes 0.
    Current() = std::clamp(level, 0, kLevelCount - 1);
}

bool QualitySettings::shadows() {
    return shadowResolution() > 0;
}

bool QualitySettings::softShadows() {
    return kLevels[size_t(Current())].softShadows;
}

int QualitySettings::shadowResolution() {
    return kLevels[size_t(Current())].shadowResolution;
}

float QualitySettings::shadowDistance() {
    return kLevels[size_t(Current())].shadowDistance;
}

bool QualitySettings::trilinearFiltering() {
    return kLevels[size_t(Current())].trilinear;
}

int QualitySettings::anisotropicFiltering() {
    return kLevels[size_t(Current())].anisotropy;
}

void QualitySettings::Reset() {
    Current() = kDefaultLevel;
}

}  // namespace platform
