/*
 * Runs a real engine without a window, frame by frame, to test a spawner that sends signs along a
 * path while its marker is on screen. The fixture builds the camera, the spawner with four path
 * points and a marker, and a sign template; Run then advances the engine and records the life of
 * each sign it finds. The tests read these records to check spacing, lifetime, position and
 * heading. Frame numbers carry on from one Run to the next, so times from separate calls can be
 * compared.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <vector>

#include "ground/Tabela.h"
#include "ground/TabelaFoot.h"
#include "ground/TabelaObj.h"
#include "ground/WeatherComponents.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessPresentation.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::Tabela;
using mudtruck::TabelaFoot;
using mudtruck::TabelaObj;

// Frames of 1/64 s add up exactly, so the two-second countdown ends on a known frame.
constexpr double kFrame = 1.0 / 64.0;
// The ends of the four-point path, named because the tests compare signs with them.
constexpr glm::vec3 kFirstPoint{-3, 2, 20};
constexpr glm::vec3 kLastPoint{9, 2, 32};

// A spawner at a bend 20 m ahead of the main camera, its marker in view, a sign template.
class GuideSignTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        mudtruck::RegisterWeatherComponents();
        platform::EngineBackends backends;
        backends.presentation = std::make_unique<platform::HeadlessPresentation>();
        // The engine takes over the backends, so they have to be complete before this line.
        engine = std::make_unique<platform::Engine>(std::move(backends));
        platform::Scene& scene = platform::SceneManager::ActiveScene();
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<platform::Camera>();

        platform::GameObject& post = scene.CreateObject("Bend Sign");
        post.transform().SetPosition({0, 0, 20});
        spawner = &post.AddComponent<Tabela>();
        for (glm::vec3 at : {kFirstPoint, glm::vec3(0, 2, 26), glm::vec3(6, 2, 29), kLastPoint}) {
            platform::GameObject& point = scene.CreateObject("Point", &post.transform());
            point.transform().SetPosition(at);
            spawner->Path.push_back(point.transform());
        }
        platform::GameObject& foot = scene.CreateObject("Foot", &post.transform());
        foot.AddComponent<platform::MeshFilter>().shape = "box";
        foot.AddComponent<platform::MeshRenderer>();
        foot.AddComponent<TabelaFoot>();

        // The template lives in a scene of its own, so the search for signs in the active scene
        // never counts it.
        platform::GameObject& sign = templates.CreateObject("Sign");
        sign.AddComponent<TabelaObj>();
        spawner->TabelaObjer = sign;
    }
    // The camera is turned about the vertical axis by half a circle, which puts the marker
    // straight behind it without moving anything else.
    void LookAway() { camera->transform().SetEulerAngles({0, 180, 0}); }
    void LookBack() { camera->transform().SetEulerAngles({0, 0, 0}); }

    // Runs `frames` frames, noting each sign's first frame, last frame and where it was.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            engine->Frame(kFrame);
            const auto onPath =
                platform::SceneManager::ActiveScene().FindObjectsOfType<TabelaObj>();
            counts.push_back(onPath.size());
            for (TabelaObj* sign : onPath) {
                // A new id gets the next free index in signs; for a known id try_emplace changes
                // nothing and returns the old slot. That keeps signs in order of creation even
                // after earlier ones have gone.
                auto [slot, added] = known.try_emplace(sign->id(), signs.size());
                if (added) {
                    signs.push_back({frame, frame, sign->transform().position()});
                }
                Life& life = signs[slot->second];
                life.last = frame;
                life.at = sign->transform().position();
                // Cosine of the angle between the sign's forward axis and the way to a point
                // slightly further along the path; 1 means it faces exactly where it is heading.
                life.facing = glm::dot(sign->transform().forward(),
                                       glm::normalize(spawner->PointAt(sign->percent + 0.01f) -
                                                      sign->transform().position()));
            }
        }
    }

    struct Life {
        int made = -1;
        int last = -1;
        glm::vec3 first{0};
        glm::vec3 at{0};
        float facing = 0;
    };

    // Declared before the engine, so it is destroyed after it and the template outlives the
    // engine.
    platform::Scene templates{"Templates", -1, true};
    std::unique_ptr<platform::Engine> engine;
    platform::Camera* camera = nullptr;
    Tabela* spawner = nullptr;
    std::vector<Life> signs;  // in the order they were made
    std::map<platform::ObjectId, size_t> known;
    std::vector<size_t> counts;  // signs on the path after each frame
    int frame = 0;
};

TEST_F(GuideSignTest, WhileTheMarkerIsSeenASignGoesEveryTwoSecondsPlusAFrame) {
    // 832 frames. With the first sign at frame 1 and 129 frames between signs, the seventh comes
    // at frame 775, so at least six are certain to be there.
    Run(64 * 13);
    ASSERT_GE(signs.size(), 6u);
    EXPECT_EQ(signs[0].made, 1) << "the frame after the marker was first drawn";
    for (size_t i = 1; i < signs.size(); ++i) {
        EXPECT_EQ(signs[i].made - signs[i - 1].made, 2 * 64 + 1);
    }
    // Each lives 97 % of five seconds, so once the first has gone about 2.4 are on the path
    // at a time.
    double alive = 0;
    // The first 320 frames are left out, while the path is still filling. After that the mean is
    // the lifetime over the interval: 4.85 s / (129 / 64 s) is about 2.41.
    for (size_t i = 64 * 5; i < counts.size(); ++i) {
        alive += double(counts[i]);
    }
    EXPECT_NEAR(alive / double(counts.size() - 64 * 5), 2.4, 0.1);
}

TEST_F(GuideSignTest, SignsAreMadeOnThePathFaceTheirWayAndVanishBeforeItsEnd) {
    Run(64 * 6);
    const Life& sign = signs[0];
    EXPECT_LT(glm::distance(sign.first, kFirstPoint), 1e-4f) << "never at the world origin";
    // Both the first and the last frame count, hence the + 1. The life should be 4.85 s, about 310
    // frames, well within the 384 that were run.
    EXPECT_NEAR((sign.last - sign.made + 1) * kFrame, 0.97 * 5.0, 2 * kFrame);
    EXPECT_GT(glm::distance(sign.at, kLastPoint), 0.1f);
    EXPECT_GT(sign.facing, 0.999f);
}

TEST_F(GuideSignTest, OffScreenTheCountdownWaitsAndNoSignGoes) {
    Run(2);  // the first sign goes
    Run(64);
    LookAway();
    Run(1);  // the last sight of the marker still counts
    // Read after the extra frame, since that one still counts down; from here on the value has to
    // stand still.
    const float left = spawner->timer;
    ASSERT_NEAR(left, 1.0f, 2 * kFrame);
    // Four seconds is twice the whole countdown, so a timer that went on off screen would have
    // sent another sign.
    Run(64 * 4);
    EXPECT_EQ(signs.size(), 1u);
    // Exact equality is meant: the timer is paused, not slowed or restarted.
    EXPECT_EQ(spawner->timer, left);
    LookBack();
    const int back = frame;
    Run(64 * 2);
    // About one second was left, so the second sign comes near the middle of these 128 frames, and
    // a third would need 129 more.
    ASSERT_EQ(signs.size(), 2u);
    // The second's left of the countdown, then the frame that sends it.
    EXPECT_NEAR((signs.back().made - back) * kFrame, left, 2 * kFrame);
}

TEST_F(GuideSignTest, ASignWhoseSpawnerIsGoneGoesToo) {
    Run(2);
    ASSERT_EQ(signs.size(), 1u);
    platform::SceneManager::ActiveScene().Destroy(spawner->gameObject());
    // Two frames are far fewer than a sign's normal life of about 310, so it can't have gone by
    // reaching the end of its run.
    Run(2);
    EXPECT_TRUE(platform::SceneManager::ActiveScene().FindObjectsOfType<TabelaObj>().empty());
}

}  // namespace
