/*
 * Draws a scene's cameras in depth order, then the canvas over them. For a camera, RenderCamera
 * fills pass_, redraws the shadow map if it is due, and draws opaque surfaces, sky and transparent
 * items in that order. The draw methods read pass_ and rely on the depth, cull and blend state set
 * there, so one that changes it puts it back. Per-pass uniforms are sent once per program, guarded
 * by passNumber_. GL copies of vanished meshes are dropped after the last draw of the frame.
 */
#include "platform/render/GlSceneRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "platform/core/Time.h"
#include "platform/graphics/CanvasDrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderNames.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Draws switch textures on the other units, so the shadow map that SetPassUniforms binds to
// kShadowUnit stays in place through the pass.
enum TextureUnit : int {
    kMainUnit = 0,
    kSecondUnit = 1,
    kShadowUnit = 2,
    kTerrainDetailUnit = 3,
};

// From the camera to a terrain patch's centre, beyond which the coarse patch is drawn.
constexpr float kFarTerrainDistance = 75.0f;

std::vector<Camera*> CamerasInOrder(Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (camera->enabled()) {
            cameras.push_back(camera);
        }
    }
    // Lower depth draws first and so ends up underneath. The stable sort keeps cameras of equal
    // depth in the order the scene gave them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

glm::vec3 Rgb(glm::vec4 colour) {
    return glm::vec3(colour);
}

// What the camera sees within `distance` metres, a little wider than its view: the shadow
// map drawn for this frame also serves the next, when the camera may have turned.
Frustum ShadowedView(const Camera& camera, float distance) {
    constexpr float kWiderDegrees = 10.0f;
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    // The projection divides by far minus near, so reach is held just past the near plane even for
    // a shadow distance of 0: a near plane of 0.3 gives at least 0.3003.
    const float reach = std::max(std::min(distance, camera.farClipPlane), nearPlane * 1.001f);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(std::min(camera.fieldOfView + kWiderDegrees, 170.0f)),
                              camera.aspect(), nearPlane, reach);
    return Frustum(projection * camera.worldToCameraMatrix());
}

// The room a box's shadow can fall in: the box drawn out along the sun's rays.
Bounds SweptAlong(const Bounds& box, glm::vec3 ray) {
    // A box around the whole sweep, so it may take in too much but does not miss a shadow. A box
    // from y 0 to 2 with a ray of y -10 becomes -10 to 2.
    return Bounds::FromMinMax(glm::min(box.min(), box.min() + ray),
                              glm::max(box.max(), box.max() + ray));
}

// How far below the horizon the sky can show past the opaque terrains in view (see
// SkyDome::Floor); -1 for all the way down.
float SkyFloor(const std::vector<DrawItem>& opaque, const Camera& camera) {
    float floor = -1.0f;
    // A terrain can appear in the list once per patch and material; its floor is worked out a
    // single time.
    std::vector<const Terrain*> asked;
    for (const DrawItem& item : opaque) {
        auto* terrain = dynamic_cast<Terrain*>(item.renderer);
        if (terrain == nullptr || std::find(asked.begin(), asked.end(), terrain) != asked.end()) {
            continue;
        }
        asked.push_back(terrain);
        const auto& materials = terrain->sharedMaterials();
        // One transparent material rules the terrain out, since sky could show through it. Empty
        // material slots count as opaque, and the highest floor among the terrains wins.
        if (std::none_of(materials.begin(), materials.end(),
                         [](const MaterialPtr& m) { return m != nullptr && m->transparent(); })) {
            floor = std::max(floor, SkyDome::Floor(*terrain, camera));
        }
    }
    return floor;
}

// Streams a mesh leaves out read as these constants.
void SetMissingAttributes(const GlMesh& mesh) {
    if (!mesh.Has(MeshStream::Normals)) {
        glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    }
    if (!mesh.Has(MeshStream::Uvs)) {
        glVertexAttrib2f(2, 0.0f, 0.0f);
    }
    if (!mesh.Has(MeshStream::Colors)) {
        glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

}  // namespace

// Needs a current GL context. canvas_ keeps references to shaders_ and textures_, so those two
// must outlive it.
GlSceneRenderer::GlSceneRenderer(bool openGlEs)
    : shaders_(openGlEs),
      billboards_(sizeof(BillboardVertex), {{0, 3, offsetof(BillboardVertex, position)},
                                            {1, 2, offsetof(BillboardVertex, uv)},
                                            {2, 4, offsetof(BillboardVertex, colour)}}),
      canvas_(shaders_, textures_) {
    // Triangles that wind clockwise on screen are the front ones; face culling in the passes below
    // depends on this.
    glFrontFace(GL_CW);
}

GlSceneRenderer::~GlSceneRenderer() = default;

void GlSceneRenderer::Render(Scene& scene, glm::ivec2 size, GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    const std::vector<Camera*> cameras = CamerasInOrder(scene);
    if (cameras.empty()) {
        // Without a camera nothing else would clear the picture, and the canvas would land on an
        // old frame.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A camera that clears colour hides all drawn before it: those only hear OnWillRender.
    const auto firstShown = std::find_if(cameras.rbegin(), cameras.rend(), [](const Camera* c) {
        return c->clearFlags != CameraClearFlags::Depth;
    });
    // Turns the reverse iterator into a forward index. With clear flags Skybox, Depth, SolidColor,
    // Depth the search from the back stops at the third, and 3 - 1 = 2: cameras 0 and 1 are told,
    // 2 and 3 are drawn. If all flags are Depth, the index is 0 and they are all drawn.
    const size_t shown = firstShown == cameras.rend() ? 0 : size_t(cameras.rend() - firstShown) - 1;
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (i < shown) {
            SceneView::TellWillRender(scene, *cameras[i]);
        } else {
            RenderCamera(scene, *cameras[i], size, framebuffer);
        }
    }
    // Comes after the last camera so that no scene drawing covers the widgets.
    canvas_.Draw(CollectCanvasDrawList(scene, glm::vec2(size)), glm::vec2(size));
    meshes_.DropUnused();
    shadowReach_.DropUnused();
    splitIndices_.DropUnused();
    textures_.EndFrame();
}

void GlSceneRenderer::RenderCamera(Scene& scene, Camera& camera, glm::ivec2 size,
                                   GLuint framebuffer) {
    // A new number makes the stamps on the programs stale, so each program gets this camera's
    // uniforms at its first use.
    ++passNumber_;
    const Light* sun = Light::sun(scene);
    pass_ = Pass{};
    pass_.camera = &camera;
    pass_.viewProjection = camera.viewProjectionMatrix();
    pass_.eye = camera.transform().position();
    if (sun != nullptr) {
        pass_.lightDirection = sun->direction();
        pass_.lightColor = Rgb(sun->color) * sun->intensity;
    }
    const bool shadows = sun != nullptr && sun->shadows != LightShadows::None &&
                         sun->shadowStrength > 0.0f && QualitySettings::shadows();
    const SceneView view = SceneView::Collect(scene, camera);
    if (shadows && ShadowMapDue(camera, *sun)) {
        RenderShadows(scene, camera, *sun);
    }
    if (shadows) {
        pass_.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        // Taken from the map as last drawn, which may be some frames old, so the test agrees with
        // what the shader will look up.
        pass_.shadowVolume.emplace(shadows_.lightViewProjection());
    }
    // Set again because drawing the shadow map may have changed both.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    Clear(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : view.opaque) {
        DrawSurface(item);
    }
    // Drawn after the opaque surfaces, so the depth test drops sky pixels they already cover, and
    // before the transparent ones, which must blend over it.
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        DrawSky(SkyFloor(view.opaque, camera));
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones in front, but write no depth, so they do
    // not cut holes in what is drawn after them.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : view.transparent) {
        if (item.renderer->billboards()) {
            DrawBillboards(item);
        } else {
            DrawSurface(item);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlSceneRenderer::Clear(const Camera& camera) {
    // glClear obeys the depth mask; with it off the old depths would survive.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.x, camera.backgroundColor.y,
                         camera.backgroundColor.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:  // the sky fills what the surfaces leave
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
    }
}

// Decides whether the one shared map must be redrawn, and records the answer as it does, so call
// it once per pass. A change of camera, sun direction or quality level forces a redraw; otherwise
// the age counts up. If kShadowMapFrames were 2, an unchanged key would redraw on every second
// call. Camera movement is not in the key, which is why ShadowedView looks wider than the camera
// does.
bool GlSceneRenderer::ShadowMapDue(const Camera& camera, const Light& sun) {
    const ShadowMapKey key{&camera, sun.direction(), QualitySettings::GetQualityLevel()};
    const bool due = key != shadowKey_ || ++shadowAge_ >= kShadowMapFrames;
    if (due) {
        shadowKey_ = key;
        shadowAge_ = 0;
    }
    return due;
}

void GlSceneRenderer::RenderShadows(Scene& scene, const Camera& camera, const Light& sun) {
    shadows_.Begin(QualitySettings::shadowResolution(), camera, QualitySettings::shadowDistance(),
                   sun.direction(),
                   sun.shadows == LightShadows::Soft && QualitySettings::softShadows());
    // From here until the next redraw, shadowReach_ describes the casters of this very map;
    // InShadowMap asks it while drawing surfaces.
    shadowReach_.Begin(glm::normalize(sun.direction()) * shadows_.depth());
    GlProgram& program = shaders_.Get(GlShader::Depth);
    if (!program.valid()) {
        shadows_.End();
        return;
    }
    program.Use();
    program.Set("uViewProj", shadows_.lightViewProjection());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Both sides of a triangle cast, so thin or open meshes throw a shadow whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so a lit surface does
    // not shade itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    // A caster is drawn when it is in the map and its shadow can fall where the camera looks.
    const Frustum lightVolume(shadows_.lightViewProjection());
    const Frustum shadowedView = ShadowedView(camera, QualitySettings::shadowDistance());
    const glm::vec3 ray = glm::normalize(sun.direction()) * GlShadowMap::kCasterReach;
    const auto casts = [&](const Bounds& box) {
        return lightVolume.Intersects(box) && shadowedView.Intersects(SweptAlong(box, ray));
    };
    for (Renderer* renderer : scene.FindObjectsOfType<Renderer>()) {
        if (!renderer->enabled() || !renderer->castShadows) {
            continue;
        }
        const size_t parts = renderer->partCount();
        // One test of the whole renderer can save testing its parts. A renderer with a single part
        // is not tested a second time below.
        if (parts == 0 || !casts(renderer->bounds())) {
            continue;
        }
        program.Set("uModel", renderer->transform().localToWorldMatrix());
        for (size_t part = 0; part < parts; ++part) {
            const Bounds box = parts > 1 ? renderer->partBounds(part) : renderer->bounds();
            if (parts > 1 && !casts(box)) {
                continue;
            }
            if (const GlMesh* gl =
                    meshes_.Prepare(renderer->partMesh(part), renderer->recalculateNormals)) {
                glDrawElements(GL_TRIANGLES, gl->indexCount, GL_UNSIGNED_INT, nullptr);
                // Added only once the part is really drawn, so shadowReach_ and the map hold the
                // same casters.
                shadowReach_.AddCaster(box);
            }
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadows_.End();
}

// Tells whether a part needs the shader variant with the shadow lookup: shadows must be on in this
// pass, the part must touch the map's volume, and some caster's shadow must be able to reach it.
bool GlSceneRenderer::InShadowMap(Renderer& renderer, size_t part) const {
    if (pass_.shadowStrength <= 0.0f || !pass_.shadowVolume) {
        return false;
    }
    const Bounds box = renderer.partCount() > 1 ? renderer.partBounds(part) : renderer.bounds();
    return pass_.shadowVolume->Intersects(box) && shadowReach_.CanFall(box);
}

const Material& GlSceneRenderer::MaterialOf(const DrawItem& item) {
    const auto& materials = item.renderer->sharedMaterials();
    // A renderer may have fewer materials than an item's index asks for, or an empty slot: index 2
    // with two materials gets the default.
    if (item.material < materials.size() && materials[item.material] != nullptr) {
        return *materials[item.material];
    }
    return defaultMaterial_;
}

// Expects the program to be in use. When 200 surfaces share a program, the first one pays for
// these calls and the other 199 return at the stamp.
void GlSceneRenderer::SetPassUniforms(GlProgram& program) {
    if (program.passStamp == passNumber_) {
        return;
    }
    program.passStamp = passNumber_;
    program.Set("uViewProj", pass_.viewProjection);
    program.Set("uCameraPos", pass_.eye);
    program.Set("uLightDir", pass_.lightDirection);
    program.Set("uLightColor", pass_.lightColor);
    program.Set("uAmbient", Rgb(RenderSettings::ambientLight()));
    program.Set("uFogColor", RenderSettings::fogColor());
    // Start, end and an on/off switch in one vector: fog from 50 to 300 is sent as (50, 300, 1).
    program.Set("uFog", glm::vec3(RenderSettings::fogStartDistance(),
                                  RenderSettings::fogEndDistance(), RenderSettings::fog() ? 1 : 0));
    program.Set("uTime", float(Time::time()));
    program.Set("uShadowStrength", pass_.shadowStrength);
    program.Set("uShadowMatrix", shadows_.lookupMatrix());
    // Measured in texels, so the offset grows with a coarser map: texels of 0.1 give 0.15.
    program.Set("uShadowNormalOffset", shadows_.texelSize() * 1.5f);
    program.Set("uMainTex", kMainUnit);
    program.Set("uSecondTex", kSecondUnit);
    program.Set("uShadowMap", kShadowUnit);
    // Leaves kShadowUnit active, so callers must choose their own unit before binding a texture.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture());
}

GlProgram* GlSceneRenderer::UseSurfaceProgram(const Material& material, bool receiveShadows) {
    GlProgram& program = shaders_.Get(shaders_.ForMaterial(material.shader()), receiveShadows);
    if (!program.valid()) {
        return nullptr;
    }
    program.Use();
    SetPassUniforms(program);
    return &program;
}

void GlSceneRenderer::DrawSurface(const DrawItem& item) {
    if (auto* terrain = dynamic_cast<Terrain*>(item.renderer);
        terrain != nullptr && !terrain->look().sampleColours.empty()) {
        // The layers are baked into one look, drawn for the first material's item.
        if (item.material == 0) {
            DrawTerrain(item, *terrain);
        }
        return;
    }
    const Material& material = MaterialOf(item);
    // Prepare leaves this mesh's vertex array bound for the draw call at the end, so no other mesh
    // may be prepared in between.
    const GlMesh* mesh =
        meshes_.Prepare(item.renderer->partMesh(item.part), item.renderer->recalculateNormals);
    const bool shadowed = item.renderer->receiveShadows && InShadowMap(*item.renderer, item.part);
    GlProgram* program = mesh != nullptr ? UseSurfaceProgram(material, shadowed) : nullptr;
    if (program == nullptr) {
        return;
    }
    const glm::mat4 model = item.renderer->transform().localToWorldMatrix();
    program->Set("uModel", model);
    // The inverse transpose keeps normals at right angles to stretched surfaces. Scaled by 2 along
    // x, normal (1, 1, 0) becomes (0.5, 1, 0), which still meets the stretched tangent (2, -1, 0)
    // at a right angle; the model matrix would give (2, 1, 0), which does not.
    program->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    program->Set("uColor", material.color());
    program->Set("uTexScale", material.textureScale());
    program->Set("uBlend", material.GetFloat(shaders::kBlend));
    program->Set("uSnowAmount", material.GetFloat(shaders::kSnowAmount));
    program->Set("uSnowColor", material.HasProperty(shaders::kSnowColor)
                                   ? material.GetColor(shaders::kSnowColor)
                                   : glm::vec4(1.0f));
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(material.mainTexture().get()));
    glActiveTexture(GL_TEXTURE0 + kSecondUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(material.GetTexture(shaders::kSecondTex).get()));
    SetMissingAttributes(*mesh);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

// A patch in two draws: the pieces no shadow reaches without the lookup, the rest with it.
void GlSceneRenderer::DrawTerrain(const DrawItem& item, Terrain& terrain) {
    // Far patches are drawn from every other sample: a quarter of the triangles, the
    // difference a fraction of a pixel that far out.
    const bool far = item.distance > kFarTerrainDistance && terrain.partCount() > 1;
    const MeshPtr patch = far ? terrain.farPartMesh(item.part) : terrain.partMesh(item.part);
    const GlMesh* mesh = meshes_.Prepare(patch);
    if (mesh == nullptr) {
        return;
    }
    const uint32_t count = uint32_t(mesh->indexCount);
    const ShadowReach::Split* split =
        terrain.receiveShadows && InShadowMap(terrain, item.part)
            ? &shadowReach_.SplitOf(patch, terrain.transform().localToWorldMatrix())
            : nullptr;
    // The split puts the indices of unshadowed triangles first and counts them. No split means the
    // whole patch is plain; a count of 0 means it all needs the lookup. Either way one draw does,
    // with the mesh's own index order.
    const uint32_t plain = split != nullptr ? split->unshadowed : count;
    const bool reordered = plain > 0 && plain < count;
    if (reordered) {
        // Swaps the index buffer in the vertex array that Prepare bound, so that array must stay
        // bound until Restore.
        splitIndices_.Bind(patch, *split);
    }
    if (plain > 0 && UseTerrainProgram(terrain, *mesh, false)) {
        glDrawElements(GL_TRIANGLES, GLsizei(plain), GL_UNSIGNED_INT, nullptr);
    }
    if (plain < count && UseTerrainProgram(terrain, *mesh, true)) {
        // The offset is in bytes, 4 per index. With 600 indices of which 240 are plain, the first
        // draw takes 240 from the start and this one 360 from byte 960.
        glDrawElements(GL_TRIANGLES, GLsizei(count - plain), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(reordered ? plain : 0) * 4));
    }
    if (reordered) {
        // The index buffer binding is part of the cached vertex array, so without this the
        // reordered indices would stay attached for later draws of the mesh.
        GlSplitIndices::Restore(*mesh);
    }
}

// Run once for each of the patch's two draws, because uniforms belong to a program and the draws
// ask for different variants. False means the program is unusable and the draw is skipped.
bool GlSceneRenderer::UseTerrainProgram(Terrain& terrain, const GlMesh& mesh, bool receiveShadows) {
    GlProgram& program = shaders_.Get(GlShader::Terrain, receiveShadows);
    if (!program.valid()) {
        return false;
    }
    program.Use();
    SetPassUniforms(program);
    const glm::mat4 model = terrain.transform().localToWorldMatrix();
    program.Set("uModel", model);
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    // The materials are already baked into the look, so their tint and scale are set to a neutral
    // 1.
    program.Set("uColor", glm::vec4(1.0f));
    program.Set("uTexScale", glm::vec2(1.0f));
    const TerrainLook::Baked& look = terrain.look();
    program.Set("uDetailScale", look.detailScale);
    program.Set("uTerrainSize",
                glm::vec2(terrain.terrainData()->size().x, terrain.terrainData()->size().z));
    program.Set("uTerrainDetail", kTerrainDetailUnit);
    glActiveTexture(GL_TEXTURE0 + kTerrainDetailUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(look.detail.get()));
    SetMissingAttributes(mesh);
    return true;
}

void GlSceneRenderer::DrawBillboards(const DrawItem& item) {
    const Camera& camera = *pass_.camera;
    // The quads are built from the camera's own axes, so they are made anew for each camera that
    // sees the item.
    BillboardBuilder builder(pass_.eye, camera.transform().right(), camera.transform().up());
    TexturePtr texture;
    if (auto* system = dynamic_cast<ParticleSystem*>(item.renderer)) {
        builder.AddParticles(*system);
        texture = ProceduralTextures::Get("smoke");
    } else if (auto* line = dynamic_cast<LineRenderer*>(item.renderer)) {
        builder.AddLine(*line);
    }
    // Covers a system without particles as well as a renderer of neither kind.
    if (builder.indices().empty()) {
        return;
    }
    const auto& materials = item.renderer->sharedMaterials();
    const Material* material = materials.empty() ? nullptr : materials.front().get();
    // The first material's texture, if it has one, replaces the built-in smoke.
    if (material != nullptr && material->mainTexture() != nullptr) {
        texture = material->mainTexture();
    }
    GlProgram& program = shaders_.Get(GlShader::Billboard);
    if (!program.valid()) {
        return;
    }
    program.Use();
    SetPassUniforms(program);
    program.Set("uColor", material != nullptr ? material->color() : glm::vec4(1.0f));
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(texture.get()));
    // Quads and line strips may show either side to the camera. Culling goes back on afterwards
    // for the surfaces that follow in the list.
    glDisable(GL_CULL_FACE);
    billboards_.Upload(builder.vertices().data(), builder.vertices().size(),
                       builder.indices().data(), builder.indices().size());
    glDrawElements(GL_TRIANGLES, GLsizei(builder.indices().size()), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
}

void GlSceneRenderer::DrawSky(float floor) {
    GlProgram& program = shaders_.Get(GlShader::Sky);
    const GlMesh* dome = meshes_.Prepare(sky_.mesh());
    if (!program.valid() || dome == nullptr) {
        return;
    }
    program.Use();
    SetPassUniforms(program);
    const Camera& camera = *pass_.camera;
    // Cutting the view matrix down to 3x3 drops its translation, so the dome stays centred on the
    // eye and the camera cannot drive towards it.
    program.Set("uSkyViewProj",
                camera.projectionMatrix() * glm::mat4(glm::mat3(camera.worldToCameraMatrix())));
    program.Set("uMainTex", kMainUnit);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(ProceduralTextures::Get("clouds").get()));
    // The sky leaves no depth behind, so transparent items drawn later are not hidden by the dome.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Draws the leading part of the dome's indices, as many as IndicesAbove gives for the floor,
    // and so spares the strip of sky that terrain covers.
    glDrawElements(GL_TRIANGLES, GLsizei(sky_.IndicesAbove(floor)), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
