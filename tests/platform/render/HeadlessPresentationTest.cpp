/*
 * Runs the engine with a presentation that draws nothing and checks that objects in the main
 * camera's view are still told they are about to be drawn. A probe component beside each box's
 * renderer counts those calls, and each test steps whole frames and reads the counts. The counts
 * add up over a test and are never cleared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessPresentation.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace platform {
namespace {

// Counts the about-to-be-drawn calls its object gets, and from which camera.
class SeenProbe final : public Component {
    MUD_COMPONENT(SeenProbe)
public:
    void OnWillRender(Camera& camera) override {
        ++calls;
        // Keeps the camera of the latest call only.
        seenBy = &camera;
    }
    int calls = 0;
    Camera* seenBy = nullptr;
};

class HeadlessPresentationTest : public EngineTestBase {
protected:
    void SetUp() override {
        // The base class sets up first, and only then is the engine built on top of it. The engine
        // takes over the backends, so the presentation can't be reached from here afterwards.
        EngineTestBase::SetUp();
        EngineBackends backends;
        backends.presentation = std::make_unique<HeadlessPresentation>();
        engine = std::make_unique<Engine>(std::move(backends));
    }
    Scene& scene() { return SceneManager::ActiveScene(); }
    Camera& AddCamera(const char* name, const char* tag) {
        GameObject& object = scene().CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }
    SeenProbe& Box(const char* name, glm::vec3 position) {
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        // The probe needs a shape and a renderer beside it: the shape gives the box its extent,
        // the renderer makes it something to draw.
        object.AddComponent<MeshFilter>().shape = "box";
        object.AddComponent<MeshRenderer>();
        return object.AddComponent<SeenProbe>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(1.0 / 60.0);
        }
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(HeadlessPresentationTest, WhatTheMainCameraWouldDrawIsToldEveryFrame) {
    Camera& main = AddCamera("Main Camera", "MainCamera");
    // Turned round, this camera has the box behind the origin in full view. If untagged cameras
    // counted, that box would be told as well.
    AddCamera("Other Camera", "Untagged").transform().SetEulerAngles({0, 180, 0});
    SeenProbe& ahead = Box("Ahead", {0, 0, 10});
    SeenProbe& behind = Box("Behind", {0, 0, -10});

    Frames(3);

    EXPECT_EQ(ahead.calls, 3);
    EXPECT_EQ(ahead.seenBy, &main);
    EXPECT_EQ(behind.calls, 0) << "only the main camera looks";

    // Turning the main camera swaps the two: the first count stays at 3, and the other starts from
    // zero and reaches 2.
    main.transform().SetEulerAngles({0, 180, 0});
    Frames(2);
    EXPECT_EQ(ahead.calls, 3);
    EXPECT_EQ(behind.calls, 2);
}

TEST_F(HeadlessPresentationTest, WithoutAMainCameraNothingIsTold) {
    AddCamera("Camera", "Untagged");
    // The box stands in the camera's view, so only the missing tag can keep the count at zero.
    SeenProbe& ahead = Box("Ahead", {0, 0, 10});
    Frames(2);
    EXPECT_EQ(ahead.calls, 0);
}

}  // namespace
}  // namespace platform
