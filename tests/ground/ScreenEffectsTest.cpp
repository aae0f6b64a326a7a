#include <gtest/gtest.h>

#include <cmath>

#include "TestTruck.h"
#include "ground/DropScript.h"
#include "ground/WaterEffectEngine.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::DropScript;
using mudtruck::WaterEffectEngine;

class ScreenEffectsTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        TestTruck::RegisterClasses();
        engine = std::make_unique<platform::Engine>();
        platform::Scene& scene = platform::SceneManager::ActiveScene();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        platform::GameObject& splash = scene.CreateObject("MudSplash", &canvas.transform());
        image = &splash.AddComponent<platform::Image>();
        image->color = {0.4f, 0.3f, 0.2f, 0.0f};
        image->SetFillAmount(0.0f);
        platform::GameObject& rain = scene.CreateObject("Rain", &canvas.transform());
        screen = &canvas.AddComponent<WaterEffectEngine>();
        screen->MudSplash = *image;
        screen->RainCanvas = rain.transform();
        // The drop template lives outside the running scene, as templates do.
        // Without its DropScript a drop stays, so the drops can be counted.
        platform::GameObject& drop = templates.CreateObject("Drop");
        drop.AddComponent<platform::Image>();
        screen->RainObj = drop;
    }
    // What every wheel in mud does on each physics step.
    void WheelInMud() {
        screen->MudTimer = 5.0f;
        screen->Mud = true;
        screen->Muddy = true;
    }
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(seconds);
        }
    }
    size_t Drops() const { return screen->RainCanvas->childCount(); }

    platform::Scene templates{"Templates", -1, true};
    std::unique_ptr<platform::Engine> engine;
    WaterEffectEngine* screen = nullptr;
    platform::Image* image = nullptr;
};

// Frames of 1/8 s: the timer and the fill count down exactly.
constexpr float kFrame = 0.125f;

TEST_F(ScreenEffectsTest, MudFadesInWhileInMudHoldsFiveSecondsAfterThenWipesInOne) {
    for (int i = 0; i < 32; ++i) {  // four seconds in mud
        WheelInMud();
        engine->Frame(kFrame);
    }
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_NEAR(screen->mudAlpha, 0.4f, 1e-5f);  // a tenth per second
    EXPECT_NEAR(image->color.w, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(image->color.x, 0.4f);  // the colour itself is kept

    // Out of the mud: held full for five seconds counted from the last renewal's frame.
    Frames(38, kFrame);
    EXPECT_TRUE(screen->Muddy);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    Frames(1, kFrame);
    EXPECT_FALSE(screen->Muddy);
    EXPECT_EQ(image->fillAmount(), 1.0f - kFrame);
    const float alpha = screen->mudAlpha;
    Frames(6, kFrame);
    EXPECT_TRUE(screen->Mud);
    EXPECT_EQ(screen->mudAlpha, alpha);  // not lowered while wiping
    Frames(1, kFrame);
    EXPECT_FALSE(screen->Mud);
    EXPECT_EQ(screen->mudAlpha, 0.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ScreenEffectsTest, MudAgainWhileWipingRefillsAndGoesOnFromTheSameAlpha) {
    WheelInMud();
    Frames(42, kFrame);  // the five seconds run out, then two more frames of wipe
    ASSERT_EQ(image->fillAmount(), 1.0f - 3 * kFrame);
    const float alpha = screen->mudAlpha;
    ASSERT_GT(alpha, 0.4f);
    WheelInMud();
    engine->Frame(kFrame);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_NEAR(screen->mudAlpha, alpha + kFrame / 10.0f, 1e-6f);
}

TEST_F(ScreenEffectsTest, TheSplashStopsAtFullAlpha) {
    WheelInMud();
    for (int i = 0; i < 120; ++i) {
        screen->MudTimer = 5.0f;
        engine->Frame(0.1f);
        ASSERT_LE(screen->mudAlpha, 1.0f + 0.1f / 10.0f);
    }
    EXPECT_EQ(screen->mudAlpha, 1.0f);
}

TEST_F(ScreenEffectsTest, DropsLandOnWholePixelsWithinTheIntegerHalvesOfTheScreen) {
    platform::Screen::SetSize(1081, 601);
    screen->Water = true;
    screen->Density = 1e6f;  // pauses of a few microseconds: a drop every other frame
    Frames(2000, 0.001f);
    ASSERT_EQ(Drops(), 1000u);
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (platform::Transform* drop : screen->RainCanvas->children()) {
        const glm::vec3 p = drop->localPosition();
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    EXPECT_GE(lo.x, -540.0f);
    EXPECT_LE(hi.x, 539.0f);
    EXPECT_GE(lo.y, -300.0f);
    EXPECT_LE(hi.y, 299.0f);
    EXPECT_LT(lo.x, -500.0f);  // and they do spread over the screen
    EXPECT_GT(hi.x, 500.0f);
}

// On a phone's wide screen the rain canvas is laid out in its own units (1600×720 for
// 2400×1080 pixels): the drops spread over all of it and the largest stays wholly on it.
TEST_F(ScreenEffectsTest, DropsStayWhollyOnAWideScreensCanvas) {
    platform::Screen::SetSize(2400, 1080);
    screen->RainCanvas->gameObject().AddComponent<platform::RectTransform>().sizeDelta = {1600,
                                                                                          720};
    const glm::vec2 dropSize{18, 26};
    screen->RainObj->AddComponent<platform::RectTransform>().sizeDelta = dropSize;
    screen->Water = true;
    screen->Density = 1e6f;
    Frames(2000, 0.001f);
    ASSERT_EQ(Drops(), 1000u);
    const glm::vec2 reach = glm::vec2(800, 360) - dropSize * DropScript::kLargestScale * 0.5f;
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (platform::Transform* drop : screen->RainCanvas->children()) {
        lo = glm::min(lo, glm::vec2(drop->localPosition()));
        hi = glm::max(hi, glm::vec2(drop->localPosition()));
    }
    EXPECT_GE(lo.x, -reach.x);
    EXPECT_LE(hi.x, reach.x);
    EXPECT_GE(lo.y, -reach.y);
    EXPECT_LE(hi.y, reach.y);
    EXPECT_LT(lo.x, -0.95f * reach.x);  // and they do reach the edges
    EXPECT_GT(hi.x, 0.95f * reach.x);
    EXPECT_LT(lo.y, -0.95f * reach.y);
    EXPECT_GT(hi.y, 0.95f * reach.y);
}

TEST_F(ScreenEffectsTest, RainPausesUpToThreeSecondsOverTheDensityAndStopsWithTheFlag) {
    screen->Water = true;
    screen->Density = 2.0f;
    engine->Frame(0.01f);
    EXPECT_EQ(Drops(), 1u);
    EXPECT_GE(screen->Timer, 0.0f);
    EXPECT_LE(screen->Timer, 1.5f);
    // Over a long shower the pauses average 1.5 s / Density.
    Frames(20000, 0.01f);
    EXPECT_NEAR(double(Drops()) / 200.0, 1.0 / 0.75, 0.15);
    screen->Water = false;
    const size_t before = Drops();
    Frames(100, 0.01f);
    EXPECT_LE(Drops(), before);
}

class DropScriptTest : public ScreenEffectsTest {
protected:
    DropScript& MakeDrop() {
        platform::GameObject& object = platform::SceneManager::ActiveScene().CreateObject("Drop");
        object.AddComponent<platform::Image>();
        return object.AddComponent<DropScript>();
    }
};

TEST_F(DropScriptTest, ADropFadesInLivesItsSecondsFadesOutAndIsGone) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        platform::Random::Seed(seed);
        DropScript& drop = MakeDrop();
        engine->Frame(0.0f);
        const float life = drop.Timer;
        EXPECT_TRUE(life == 3.0f || life == 4.0f || life == 5.0f) << life;
        const glm::vec3 scale = drop.transform().localScale();
        EXPECT_NEAR(scale.x, scale.y * 1.3f, 1e-5f);
        EXPECT_GE(scale.y, 0.8f);
        EXPECT_LE(scale.y, 1.4f);

        float t = 0.0f;
        float peak = 0.0f;
        // A handle: the object is freed at the end of the frame that destroys it.
        const platform::Ref<platform::GameObject> object(drop.gameObject());
        while (object && t < 10.0f) {
            engine->Frame(0.05f);
            t += 0.05f;
            if (!object) {
                break;
            }
            const float alpha = drop.iam->color.w;
            EXPECT_EQ(alpha, drop.alpher);
            if (t <= 0.95f) {
                EXPECT_NEAR(alpha, t, 1e-4f);  // fading in
            }
            if (t > 1.05f && t < life - 0.05f) {
                EXPECT_GE(alpha, 1.0f);  // opaque while alive
            }
            peak = std::max(peak, alpha);
        }
        EXPECT_LE(peak, 1.95f);
        // Full life, then a fade-out of 1 to 1.95 s depending on where alpher stood.
        EXPECT_GT(t, life + 0.95f);
        EXPECT_LT(t, life + 2.05f);
    }
}

}  // namespace
