/*
 * Supplies the GLSL text of five vertex and fragment pairs: surfaces, depth, sky, billboards and
 * the flat canvas. Two macros paste shared fog and sky functions ahead of a body by literal
 * concatenation, so the stages that use them compute the same result. What a fragment stage reads
 * must match its vertex stage's outputs in name and type, so both halves of the surface pair need
 * the same defines. Attribute locations are fixed in the text and vertex buffers must follow them.
 * No default precision is set here, yet ES fragment shaders need one for floats and for
 * sampler2DShadow, so it has to come with the version line.
 */
#include "platform/render/ShaderSources.h"

namespace platform::glsl {

// Linear distance fog, worked out per vertex: uFog = (start, end, on). 1 is clear air.
#define MUD_FOG_GLSL                                                             \
    "uniform vec3 uFog;\n"                                                       \
    "uniform vec3 uCameraPos;\n"                                                 \
    "float Clearness(vec3 world) {\n"                                            \
    "    if (uFog.z < 0.5) return 1.0;\n"                                        \
    "    float d = distance(world, uCameraPos);\n"                               \
    "    return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);\n" \
    "}\n"

// The sky's colour looking along `dir` (a unit vector): blue overhead, pale at the horizon,
// brown-grey below it, a glow round the sun. The sky dome and what mirrors it share it.
#define MUD_SKY_GLSL                                                                     \
    "vec3 SkyColour(vec3 dir, vec3 lightDir, vec3 lightColour) {\n"                      \
    "    vec3 zenith = vec3(0.27, 0.46, 0.78);\n"                                        \
    "    vec3 horizon = vec3(0.70, 0.79, 0.88);\n"                                       \
    "    vec3 ground = vec3(0.36, 0.34, 0.31);\n"                                        \
    "    vec3 colour = mix(horizon, dir.y > 0.0 ? zenith : ground, sqrt(abs(dir.y)));\n" \
    "    float glow = max(dot(dir, -lightDir), 0.0);\n"                                  \
    "    glow *= glow;\n"                                                                \
    "    glow *= glow;\n"                                                                \
    "    return colour + lightColour * glow * glow * 0.25;\n"                            \
    "}\n"

// Transforms a surface vertex and does whatever lighting can be done per vertex. On terrain the
// fourth detail weight is what the other three leave of 1: 0.5, 0.2 and 0.1 leave 0.2. Terrain
// light already carries the clearness, so adding vFogged later equals mixing towards the fog
// colour, and fogging again would count it twice. vRise takes the height the model's own Y axis
// adds: a vertical scale of 2 turns -0.05 into -0.1 m. The shadow offset runs along the normalised
// vNormal, so uShadowNormalOffset keeps its length whatever the model's scale.
const std::string_view kSurfaceVertex = MUD_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec2 uTexScale;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vClearness;
#if defined(WATER) || defined(MUD)
out vec3 vWorld;
out vec2 vPlaneUv;
#endif
#if defined(MUD)
// How far the wheels pressed the surface down (below 0) or pushed it up, in world metres.
out float vRise;
#endif
#if defined(TERRAIN)
// The terrain's vertices carry detail weights where UVs would be (see the fragment shader).
// The ground is lit and fogged per vertex (its normals turn slowly from sample to sample), so
// a pixel pays for little more than its detail read: vGround is the light that always falls
// (all of it without shadows), vSunlit the sunlight a shadow takes away, vFogged the fog.
uniform vec2 uTerrainSize;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
out vec4 vDetailPick;
out vec3 vGround;
out vec3 vFogged;
#if defined(RECEIVE_SHADOWS)
out vec3 vSunlit;
#endif
#endif
#if defined(RECEIVE_SHADOWS)
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = normalize(uNormalMatrix * aNormal);
#if defined(TERRAIN)
    vUv = aPosition.xz / uTerrainSize;
    vDetailPick = vec4(aUv, aColor.a, max(1.0 - aUv.x - aUv.y - aColor.a, 0.0));
#else
    vUv = aUv * uTexScale;
#endif
    vColor = aColor * uColor;
    vClearness = Clearness(world.xyz);
#if defined(WATER) || defined(MUD)
    vWorld = world.xyz;
    vPlaneUv = aUv;
#endif
#if defined(MUD)
    vRise = uModel[1].y * aPosition.y;
#endif
#if defined(TERRAIN)
    // The detail factor's 2 (0.5 is "as it is") is taken here, once a vertex.
    vec3 albedo = vColor.rgb * (2.0 * vClearness);
    vec3 sunlit = albedo * uLightColor * max(dot(vNormal, -uLightDir), 0.0);
#if defined(RECEIVE_SHADOWS)
    vGround = albedo * uAmbient;
    vSunlit = sunlit;
#else
    vGround = albedo * uAmbient + sunlit;
#endif
    vFogged = uFogColor.rgb * (1.0 - vClearness);
#endif
#if defined(RECEIVE_SHADOWS)
    // Looking the shadow up a little off the surface keeps it from shadowing itself.
    // The sun's projection is parallel: no divide by w.
    vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

const std::string_view kSurfaceFragment = MUD_SKY_GLSL R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vClearness;
uniform vec4 uFogColor;
uniform sampler2D uMainTex;
uniform sampler2D uSecondTex;
uniform float uBlend;
uniform float uSnowAmount;
uniform vec4 uSnowColor;
uniform float uTime;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

#if defined(WATER) || defined(MUD)
in vec3 vWorld;
in vec2 vPlaneUv;
uniform vec3 uCameraPos;
#endif
#if defined(MUD)
in float vRise;
#endif
#if defined(WATER) || defined(MUD)
// 0 at the plane's edges, 1 from `width` (a share of its UVs) inwards.
float InsideEdges(float width) {
    vec2 edge = min(vPlaneUv, 1.0 - vPlaneUv);
    return smoothstep(0.0, width, min(edge.x, edge.y));
}
#endif

#if defined(TERRAIN)
// The ground's colour comes baked in the vertex colours, with how much each channel of a
// repeating tile of brightness patterns shows (0.5 meaning "as it is"). vUv runs 0..1 over
// the terrain.
uniform sampler2D uTerrainDetail;
uniform vec2 uDetailScale;
in vec4 vDetailPick;
in vec3 vGround;
in vec3 vFogged;
#if defined(RECEIVE_SHADOWS)
in vec3 vSunlit;
#endif
float TerrainDetail() {
    return dot(texture(uTerrainDetail, vUv * uDetailScale), vDetailPick);
}
#endif
#if defined(RECEIVE_SHADOWS)
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
// Off the map the lookup clamps to its edge, which no caster covers: lit. Depths past its far
// end compare as its far end.
float Lit() {
    float lit = texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
    return mix(1.0, lit, uShadowStrength);
}
#else
float Lit() {
    return 1.0;
}
#endif

#if defined(TERRAIN)
void main() {
#if defined(RECEIVE_SHADOWS)
    vec3 light = vGround + vSunlit * Lit();
#else
    vec3 light = vGround;
#endif
    fragColor = vec4(vFogged + light * TerrainDetail(), 1.0);
}
#else
void main() {
#if defined(MUD)
    // The wheels move the mud's vertices but not their normals: the surface's own slope,
    // facing the eye, lights the ruts' walls and the bows.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n = dot(n, uCameraPos - vWorld) < 0.0 ? -n : n;
#else
    vec3 n = normalize(vNormal);
#endif
#if defined(BLEND_TEXTURES)
    vec4 albedo = mix(texture(uMainTex, vUv), texture(uSecondTex, vUv), clamp(uBlend, 0.0, 1.0));
#elif defined(WATER)
    vec4 albedo = texture(uMainTex, vUv + vec2(0.021, 0.013) * uTime);
#elif defined(MUD)
    // Wet mud is darker than dry; its surface picture only tints it. Water gathers in the
    // ruts (darker still) and the bows dry out (lighter).
    vec4 albedo = texture(uMainTex, vUv);
    float rut = smoothstep(0.0, 0.12, -vRise), bow = smoothstep(0.0, 0.2, vRise);
    albedo.rgb *= 0.78 * (1.0 - 0.3 * rut + 0.25 * bow);
#else
    vec4 albedo = texture(uMainTex, vUv);
#endif
    albedo *= vColor;
#if defined(SNOW)
    float cover = clamp(uSnowAmount / 20.0, 0.0, 1.0);
    float snow = smoothstep(0.0, 0.25, n.y - 1.0 + cover * 1.2) * step(0.001, cover);
    albedo.rgb = mix(albedo.rgb, uSnowColor.rgb, snow * uSnowColor.a);
#endif
#if defined(UNLIT)
    vec3 colour = albedo.rgb;
#else
    float diffuse = max(dot(n, -uLightDir), 0.0) * Lit();
    vec3 colour = albedo.rgb * (uAmbient + uLightColor * diffuse);
#endif
    float alpha = albedo.a;
#if defined(WATER) || defined(MUD)
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 halfway = normalize(toEye - uLightDir);
#endif
#if defined(WATER)
    // Ponds are deepest in the middle: darker and less clear there, and the sky mirrors in
    // the surface, the more the flatter it is seen.
    vec2 fromMiddle = vPlaneUv * 2.0 - 1.0;
    float deep = 1.0 - smoothstep(0.45, 1.0, length(fromMiddle));
    colour *= mix(1.0, 0.45, deep);
    float fresnel = 0.1 + 0.75 * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 sky = SkyColour(reflect(-toEye, n), uLightDir, uLightColor);
    colour = mix(colour, sky, fresnel);
    colour += uLightColor * pow(max(dot(n, halfway), 0.0), 60.0) * 0.5 * Lit();
    alpha = mix(alpha * 0.75, 0.95, deep) * InsideEdges(0.03) + fresnel * 0.2;
#endif
#if defined(MUD)
    // Water stands in the mud: a broad soft shine, stronger in the picture's darker hollows.
    float hollow = 1.0 - clamp(dot(albedo.rgb, vec3(0.3, 0.59, 0.11)) * 3.0, 0.0, 1.0);
    float shine = pow(max(dot(n, halfway), 0.0), 28.0) * (0.12 + 0.18 * max(hollow, rut));
    colour += uLightColor * shine * Lit();
    // A wavy rim, so a pit's outline never reads as a straight edge.
    vec2 edge = min(vPlaneUv, 1.0 - vPlaneUv);
    float wave = sin(vPlaneUv.x * 31.0 + vPlaneUv.y * 17.0) +
                 sin(vPlaneUv.y * 29.0 - vPlaneUv.x * 13.0);
    alpha *= smoothstep(0.0, 0.08, min(edge.x, edge.y) + 0.02 * wave - 0.03);
#endif
    fragColor = vec4(mix(uFogColor.rgb, colour, vClearness), alpha);
}
#endif
)";

// Places a vertex by the same two matrix steps as the surface shader, model first and then view.
// It reads only location 0, so normals, UVs and colours need not be bound for a depth pass.
const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// The depth value comes from rasterisation, so the white output matters only if a colour target is
// attached. No texture is sampled and nothing is discarded: a see-through part of a picture still
// writes depth as if it were solid.
const std::string_view kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Works out sky colour and haze at the dome's vertices. Since dir is used as the position,
// uSkyViewProj must leave out the camera's translation to keep the dome round the eye. Copying w
// into z gives depth 1 after the divide, so against a buffer cleared to 1 the depth test must let
// equal values pass. With fog on, haze is 1 at and below the horizon, 0.5 at dir.y 0.175 and 0
// from 0.35 up. The glow is the eighth power of the cosine to the sun: 0.9 gives about 0.43, then
// a quarter of that.
const std::string_view kSkyVertex = MUD_SKY_GLSL R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uSkyViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec3 vColour;
out vec3 vDir;
out float vHaze;
void main() {
    // A dome round the eye, coloured per vertex: the gradient is smooth enough that the
    // pixels need only blend it.
    vec3 dir = normalize(aPosition);
    vColour = SkyColour(dir, uLightDir, uLightColor);
    vHaze = uFog.z > 0.5 ? 1.0 - smoothstep(0.0, 0.35, dir.y) : 0.0;
    vDir = dir;
    // On the far plane, whatever the dome's size.
    gl_Position = (uSkyViewProj * vec4(dir, 1.0)).xyww;
}
)";

// Lays clouds over the hazed sky. Dividing by height projects the direction onto a flat layer, and
// the added 0.12 keeps that finite at the horizon: dir.y 0.6 with 0.8 across lands 0.39 from the
// layer's origin, the horizon about 2.9. Coordinates leave 0..1 and drift on with time, so the
// texture has to repeat. Only its red channel counts: up to 0.42 is clear sky, from 0.68 full
// cloud. Cloud opacity is capped at 0.9, falling to 0.4 in full haze.
const std::string_view kSkyFragment = R"(
in vec3 vColour;
in vec3 vDir;
in float vHaze;
uniform sampler2D uMainTex;
uniform vec4 uFogColor;
uniform vec3 uLightColor;
uniform float uTime;
out vec4 fragColor;
void main() {
    // Clouds on a flat layer overhead, drifting with the wind; they thin out towards the
    // horizon, where the layer is seen edge on.
    vec3 colour = mix(vColour, uFogColor.rgb, vHaze);
    if (vDir.y > 0.0) {
        vec2 layer = vDir.xz / (vDir.y + 0.12) * 0.35 + vec2(0.004, 0.0015) * uTime;
        float cloud = texture(uMainTex, layer).r;
        float cover = smoothstep(0.42, 0.68, cloud) * smoothstep(0.0, 0.1, vDir.y);
        vec3 white = mix(vec3(0.78, 0.80, 0.84), vec3(1.0), cloud) * (0.55 + 0.45 * uLightColor);
        colour = mix(colour, white, cover * (0.9 - 0.5 * vHaze));
    }
    fragColor = vec4(colour, 1.0);
}
)";

// Takes corners already in world space, so there is no model matrix. UVs sit at location 1 and
// colours at 2, unlike the surface layout, so the two vertex formats can't be swapped. Fog is
// worked out per corner: with uFog (50, 200, 1), a corner 125 m away has clearness 0.5.
const std::string_view kBillboardVertex = MUD_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec2 vUv;
out vec4 vColor;
out float vClearness;
void main() {
    vUv = aUv;
    vColor = aColor * uColor;
    vClearness = Clearness(aPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog changes the colour but leaves alpha alone, so the picture's clear parts stay clear at a
// distance. The fog colour is not scaled by alpha, which suits straight alpha blending;
// premultiplied blending would show fog in the clear parts.
const std::string_view kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vClearness;
uniform sampler2D uMainTex;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 colour = texture(uMainTex, vUv) * vColor;
    fragColor = vec4(mix(uFogColor.rgb, colour.rgb, vClearness), colour.a);
}
)";

// Maps positions from 0..uScreen to clip space with the origin at the bottom left and y upwards:
// on a 1280 by 720 screen, (640, 180) becomes (0, -0.5). Positions and uScreen must share one
// unit, and uScreen must not be zero. Every vertex gets depth 0, so overlaps are settled by draw
// order.
const std::string_view kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is read for every pixel, so a plain coloured fill needs a white texture bound; the
// vertex colour then passes through unchanged, alpha included.
const std::string_view kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * vColor;
}
)";

#undef MUD_FOG_GLSL
#undef MUD_SKY_GLSL

}  // namespace platform::glsl
