/*
 * Checks how materials store their properties and how renderers share or copy them. A shared
 * material is one object used by several renderers; asking a renderer for its own material makes a
 * copy on first use, which then replaces the shared one for that renderer. The first tests build
 * materials in code, and the later ones load them through a scene file or an asset, which needs
 * the component types registered and the data root set beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/LogCapture.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/ShaderNames.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"

namespace platform {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    MeshRenderer& MakeRenderer(MaterialPtr shared) {
        MeshRenderer& renderer = scene_.CreateObject("Part").AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(shared));
        return renderer;
    }

    Scene scene_;
};

TEST_F(MaterialTest, PropertiesReadBackAndDefault) {
    Material material(std::string(shaders::kSnow));
    EXPECT_EQ(material.color(), glm::vec4(1.0f));
    EXPECT_EQ(material.GetFloat(shaders::kSnowAmount), 0.0f);
    // Checked after the read above, so it also shows that reading an unset property gives zero
    // without creating it.
    EXPECT_FALSE(material.HasProperty(shaders::kSnowAmount));
    material.SetFloat(shaders::kSnowAmount, 12.5f);
    material.SetColor(shaders::kSnowColor, {0.9f, 0.9f, 1.0f, 1.0f});
    EXPECT_TRUE(material.HasProperty(shaders::kSnowAmount));
    EXPECT_EQ(material.GetFloat(shaders::kSnowAmount), 12.5f);
    EXPECT_EQ(material.GetColor(shaders::kSnowColor), glm::vec4(0.9f, 0.9f, 1.0f, 1.0f));
    EXPECT_EQ(material.mainTexture(), nullptr);
}

TEST_F(MaterialTest, TransparentWhenFadedOrWater) {
    Material standard;
    EXPECT_FALSE(standard.transparent());
    standard.SetColor({1, 1, 1, 0.2f});
    EXPECT_TRUE(standard.transparent());
    // The water shader is transparent by itself, even with the default opaque colour.
    EXPECT_TRUE(Material(std::string(shaders::kWater)).transparent());
}

TEST_F(MaterialTest, InstanceChangesDoNotReachTheSharedMaterial) {
    auto shared = std::make_shared<Material>(std::string(shaders::kStandard), "Bark");
    shared->SetColor({0.5f, 0.4f, 0.3f, 1.0f});
    MeshRenderer& faded = MakeRenderer(shared);
    MeshRenderer& other = MakeRenderer(shared);

    // The first call makes the copy. The colour is changed on that copy only, so one trunk can
    // fade while the others stay solid.
    MaterialPtr own = faded.material();
    own->SetColor({0.5f, 0.4f, 0.3f, 0.2f});

    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Bark");
    EXPECT_EQ(shared->color().w, 1.0f);
    EXPECT_EQ(other.sharedMaterial(), shared);
    EXPECT_EQ(other.sharedMaterial()->color().w, 1.0f);
    // The renderer now draws its instance, and keeps handing out the same one.
    EXPECT_EQ(faded.sharedMaterial(), own);
    EXPECT_EQ(faded.material(), own);
}

TEST_F(MaterialTest, HandedMaterialBecomesTheRenderersOwn) {
    auto shared = std::make_shared<Material>();
    MeshRenderer& renderer = MakeRenderer(shared);
    // Copies the renderer's instance, then hands the copy back. It must be returned as it is, not
    // copied once more.
    auto stable = std::make_shared<Material>(*renderer.material());
    renderer.SetMaterial(stable);
    EXPECT_EQ(renderer.material(), stable);
    renderer.SetSharedMaterial(shared);
    // Setting a shared material discards the renderer's own one, so the next request has to make a
    // new copy.
    EXPECT_NE(renderer.material(), shared);
}

TEST_F(MaterialTest, EveryMaterialGetsItsOwnInstance) {
    auto tyre = std::make_shared<Material>(std::string(shaders::kBlend2Textures));
    auto rim = std::make_shared<Material>();
    MeshRenderer& wheel = MakeRenderer(nullptr);
    wheel.SetSharedMaterials({tyre, rim});
    // Copies both materials at once, in the order they were set.
    const std::vector<MaterialPtr> own = wheel.materials();
    ASSERT_EQ(own.size(), 2u);
    own[0]->SetFloat(shaders::kBlend, 1.0f);
    EXPECT_EQ(tyre->GetFloat(shaders::kBlend), 0.0f);
    EXPECT_EQ(own[0]->shader(), shaders::kBlend2Textures);
    // Compares pointers, so a second call must return the same instances and not new copies.
    EXPECT_EQ(wheel.materials(), own);
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsAPlainOne) {
    MeshRenderer& renderer = scene_.CreateObject("Bare").AddComponent<MeshRenderer>();
    // The renderer reports that it has no shared material, yet a request for its own one gets a
    // standard material instead of null.
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    ASSERT_NE(renderer.material(), nullptr);
    EXPECT_EQ(renderer.material()->shader(), shaders::kStandard);
}

// Found next to this source file, so the tests don't depend on the working directory.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

class MaterialFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene file names its components by type, so those have to be known before a scene is
        // built.
        RegisterRenderComponents();
        Resources::SetDataRoot(kData);
    }
    void TearDown() override {
        // The cached resources go first and the root is put back after them, so that nothing
        // loaded here stays for other tests.
        Resources::UnloadAll();
        Resources::SetDataRoot(MUDTRUCK_DATA_DIR);
    }
};

TEST_F(MaterialFileTest, RenderersNamingOneFileShareItsMaterial) {
    Scene scene;
    SceneBuilder builder(kData / "scenes" / "two_trees.json", scene);
    ASSERT_TRUE(builder.BuildAll()) << builder.error();
    builder.Wake();
    auto renderers = scene.FindObjectsOfType<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    const MaterialPtr bark = renderers[0]->sharedMaterial();
    ASSERT_NE(bark, nullptr);
    // The same pointer, not just equal values: naming a file twice must load a single material.
    EXPECT_EQ(renderers[1]->sharedMaterial(), bark);
    EXPECT_EQ(bark->shader(), shaders::kBlend2Textures);
    EXPECT_EQ(bark->GetFloat(shaders::kBlend), 0.25f);
    EXPECT_EQ(bark->mainTexture(), ProceduralTextures::Get("bark"));
    EXPECT_EQ(bark->GetTexture(shaders::kSecondTex), ProceduralTextures::Get("mud"));

    // Works on the first renderer's copy, so the second still sees the 0.25 that came from the
    // file.
    renderers[0]->material()->SetFloat(shaders::kBlend, 1.0f);
    EXPECT_EQ(renderers[1]->sharedMaterial()->GetFloat(shaders::kBlend), 0.25f);
}

TEST_F(MaterialFileTest, UnknownTextureIsLoggedAndDrawnWhite) {
    MaterialAsset asset;
    asset.texture = "chrome";
    // Has to exist before the material is asked for, as the error is logged during that call.
    // Silencing it keeps an expected error out of the test output.
    LogCapture log(LogCapture::Echo::Silence);
    const MaterialPtr& material = asset.material();
    EXPECT_EQ(material->mainTexture(), ProceduralTextures::Get("white"));
    // Exactly one error, and a usable white texture instead of a null one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'chrome'"));
}

}  // namespace
}  // namespace platform
