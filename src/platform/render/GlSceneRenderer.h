#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "platform/render/BillboardBuilder.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlCanvasRenderer.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlShaderLibrary.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlSplitIndices.h"  // and ShadowReach
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Material.h"
#include "platform/render/SceneView.h"
#include "platform/render/SkyDome.h"

namespace platform {

class Camera;
class Light;
class Renderer;
class Scene;
class Terrain;

// Draws a scene with OpenGL: every enabled camera in depth order (sun shadows, opaque
// surfaces near to far, sky, see-through surfaces, lines and particles far to near), then
// the display widgets on top. Cameras under a later one that clears the colour (a stage's
// fly-over over the chase camera) are not drawn, only told OnWillRender. Needs a current
// context for its whole life.
class GlSceneRenderer {
public:
    explicit GlSceneRenderer(bool openGlEs);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Draws into `framebuffer` (0: the window), `size` pixels.
    void Render(Scene& scene, glm::ivec2 size, GLuint framebuffer);

private:
    struct Pass {
        const Camera* camera = nullptr;
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        float shadowStrength = 0.0f;
        // What the shadow map covers; the shadow lookup finds everything else lit.
        std::optional<Frustum> shadowVolume;
    };

    void RenderCamera(Scene& scene, Camera& camera, glm::ivec2 size, GLuint framebuffer);
    // Whether the sun's shadow map is drawn this frame: every kShadowMapFrames-th frame, and
    // at once when the camera, the sun's direction or the quality level changes. In between
    // the last map is looked up with the matrix it was drawn with, so still things stay
    // exact and moving ones lag a frame (a few centimetres at driving speeds): drawing the
    // map is most of what shadows cost on a software renderer.
    bool ShadowMapDue(const Camera& camera, const Light& sun);
    void RenderShadows(Scene& scene, const Camera& camera, const Light& sun);
    void Clear(const Camera& camera);
    // Whether a part lies where the shadow map can shade it and a caster's shadow can fall on
    // it: the rest is drawn with the unshadowed program, the same picture for a texture read
    // less a pixel.
    bool InShadowMap(Renderer& renderer, size_t part) const;
    GlProgram* UseSurfaceProgram(const Material& material, bool receiveShadows);
    bool UseTerrainProgram(Terrain& terrain, const GlMesh& mesh, bool receiveShadows);
    void SetPassUniforms(GlProgram& program);
    void DrawSurface(const DrawItem& item);
    void DrawTerrain(const DrawItem& item, Terrain& terrain);
    void DrawBillboards(const DrawItem& item);
    // `floor`: see SkyDome::IndicesAbove.
    void DrawSky(float floor);
    const Material& MaterialOf(const DrawItem& item);

    GlShaderLibrary shaders_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlShadowMap shadows_;
    ShadowReach shadowReach_;  // of the casters in shadows_
    GlSplitIndices splitIndices_;
    GlStreamBuffer billboards_;
    GlCanvasRenderer canvas_;
    SkyDome sky_;
    Material defaultMaterial_;
    struct ShadowMapKey {
        const Camera* camera = nullptr;
        glm::vec3 sunDirection{0.0f};
        int quality = -1;
        bool operator==(const ShadowMapKey&) const = default;
    };
    static constexpr int kShadowMapFrames = 2;

    Pass pass_;
    ShadowMapKey shadowKey_;
    int shadowAge_ = 0;
    uint64_t passNumber_ = 0;
};

}  // namespace platform
