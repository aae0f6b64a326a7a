/*
 * Holds the fog and ambient values in one shared struct, which the getters copy out and the
 * setters overwrite. A value stays until the next setter call or Reset.
 */
#include "platform/render/RenderSettings.h"

namespace platform {
namespace {

// The defaults equal those of RenderEnvironment's fields, so an environment with nothing changed
// sets the same look as Reset.
struct Settings {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    glm::vec4 ambient{0.21f, 0.23f, 0.26f, 1.0f};
};

// Built on first use, so calls from other static initialisers find it ready.
Settings& State() {
    static Settings settings;
    return settings;
}

}  // namespace

bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool on) {
    State().fog = on;
}
glm::vec4 RenderSettings::fogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(glm::vec4 colour) {
    State().fogColor = colour;
}
float RenderSettings::fogStartDistance() {
    return State().fogStart;
}
void RenderSettings::SetFogStartDistance(float distance) {
    State().fogStart = distance;
}
float RenderSettings::fogEndDistance() {
    return State().fogEnd;
}
void RenderSettings::SetFogEndDistance(float distance) {
    State().fogEnd = distance;
}
glm::vec4 RenderSettings::ambientLight() {
    return State().ambient;
}
void RenderSettings::SetAmbientLight(glm::vec4 colour) {
    State().ambient = colour;
}

void RenderSettings::Reset() {
    State() = Settings{};
}

}  // namespace platform
