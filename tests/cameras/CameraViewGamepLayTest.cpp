/*
 * Checks the camera that glides between numbered view points, and three small helpers that look at
 * a target, copy a rotation and fly a path. Build lays out the scene, and the first frame then
 * starts the components, so the tests run one frame before they press anything. After that they
 * let game time pass and read the chosen view from current() and the result from the transforms.
 * Timed moves are sampled between their switches, where the frame length cannot change the answer.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/CamCast.h"
#include "cameras/CameraViewGamepLay.h"
#include "cameras/Rotationequler.h"
#include "cameras/lookat.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestBase.h"

namespace {

using mudtruck::CameraViewGamepLay;

class GameplayCameraTest : public EngineTestBase {
protected:
    platform::Scene& scene() { return platform::SceneManager::ActiveScene(); }

    platform::Transform& Point(const std::string& name, glm::vec3 at, float yaw = 0.0f) {
        platform::Transform& point = scene().CreateObject(name).transform();
        point.SetPositionAndRotation(at, platform::Euler(0.0f, yaw, 0.0f));
        return point;
    }

    // The camera at the origin and six view points; the first three are found by name.
    CameraViewGamepLay& Build(size_t views = 6) {
        Point("CamSolPos", {10.0f, 0.0f, 0.0f}, 10.0f);
        Point("CamHeadPos", {0.0f, 0.0f, 10.0f});
        Point("indoorcamera", {0.0f, 1.0f, 1.0f});
        camera = &scene().CreateObject("Menu Camera").transform();
        camera->SetEulerAngles({0.0f, 350.0f, 0.0f});
        CameraViewGamepLay& view = camera->gameObject().AddComponent<CameraViewGamepLay>();
        for (size_t i = 0; i < views; ++i) {
            // After the first frame the tests find CamSolPos, CamHeadPos and indoorcamera at
            // indices 0 to 2, in place of the first three points pushed here. View 3 to View 5
            // keep their places.
            view.Target.push_back(&Point("View " + std::to_string(i), glm::vec3(float(i), 5, 0)));
        }
        view.transitionSpeed = 5.0f;
        view.delay = 1.0f;
        return view;
    }

    // `seconds` is a point in game time, not a duration. The small margin keeps rounding in the
    // summed frame times from adding one more frame. The loop ends only if time moves, so the
    // pause test counts frames instead.
    void RunUntil(double seconds, double frame = 0.02) {
        while (platform::Time::time() < seconds - 1e-6) {
            engine.Frame(frame);
        }
    }

    platform::Engine engine;
    platform::Transform* camera = nullptr;
};

TEST(GlideAnglesTest, EachAxisTurnsTheShorterWay) {
    const struct {
        float from, to, t, expected;
    } cases[] = {
        {350.0f, 10.0f, 1.0f, 370.0f},  // through 360, +20
        {10.0f, 350.0f, 1.0f, -10.0f}, {350.0f, 10.0f, 0.5f, 360.0f},
        {0.0f, 180.0f, 0.5f, 90.0f},  // a half turn goes the positive way
        {90.0f, 90.0f, 0.7f, 90.0f},
    };
    // One angle goes on all three axes, so a single expected value serves each of them. Results
    // are not wrapped: 350 to 10 is a turn of +20 and ends at 370, and 10 to 350 ends at -10.
    for (const auto& c : cases) {
        const glm::vec3 glided =
            CameraViewGamepLay::GlideAngles({c.from, c.from, c.from}, {c.to, c.to, c.to}, c.t);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(glided[axis], c.expected, 1e-3f) << c.from << " to " << c.to;
        }
    }
}

TEST_F(GameplayCameraTest, AFrameCoversItsShareOfTheWayAndALongOneLands) {
    Build();
    engine.Frame(0.02);  // starts, gliding to view 0 at (10, 0, 0)
    const struct {
        double frame;
        float remaining;  // share of the distance left after the frame
    } cases[] = {{0.1, 0.5f}, {0.3, 0.0f}};
    for (const auto& c : cases) {
        // Only the position is put back, so the turn carries on from one case to the next. The
        // share is frame time × transitionSpeed: 0.1 × 5 = 0.5 leaves half the way, while 0.3 × 5
        // = 1.5 is cut to 1 and lands on the point without passing it.
        camera->SetPosition(glm::vec3(0.0f));
        const float before = glm::distance(camera->position(), glm::vec3(10.0f, 0.0f, 0.0f));
        engine.Frame(c.frame);
        EXPECT_NEAR(glm::distance(camera->position(), glm::vec3(10.0f, 0.0f, 0.0f)),
                    before * c.remaining, 1e-3f)
            << "frame " << c.frame;
    }
    // It turned from 350 through 360 to view 0's 10 degrees.
    EXPECT_NEAR(camera->eulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(GameplayCameraTest, TheExitButtonStepsThroughTheViewsAndTheIndoorPoint) {
    CameraViewGamepLay& view = Build();
    engine.Frame(0.02);
    platform::GameObject& indoor = view.Target[2]->gameObject();
    EXPECT_EQ(indoor.name(), "indoorcamera");
    EXPECT_FALSE(indoor.activeSelf());
    const struct {
        const char* view;
        bool indoorShown;
    } presses[] = {
        {"CamHeadPos", false}, {"CamHeadPos", true}, {"CamSolPos", false}, {"CamHeadPos", false}};
    // Three presses make a full round: to the head point, then the indoor point is shown while the
    // view stays, then back to the start with it hidden. The fourth press shows that the round
    // begins again.
    for (const auto& press : presses) {
        view.ExitMove();
        EXPECT_EQ(view.current()->gameObject().name(), press.view);
        EXPECT_EQ(indoor.activeSelf(), press.indoorShown);
    }
}

TEST_F(GameplayCameraTest, TwoWaysBackRunTogetherAndTheLaterCallsWin) {
    CameraViewGamepLay& view = Build();
    engine.Frame(0.02);
    view.BackFromExitMove();  // at 0.02: 5, then 4 at 1.02, then 0 at 2.02
    RunUntil(0.52);
    view.BackFromExitMove();  // at 0.52: 5, then 4 at 1.52, then 0 at 2.52
    const struct {
        double at;
        const char* view;
    } samples[] = {{0.6, "View 5"}, {1.2, "View 4"}, {2.2, "CamSolPos"}, {3.0, "CamSolPos"}};
    // The second call does not cancel the first. At 1.2 s the view is 4 because the first run's
    // step at 1.02 replaced the second run's 5 from 0.52; with the first run cancelled it would
    // still be 5.
    for (const auto& s : samples) {
        RunUntil(s.at);
        EXPECT_EQ(view.current()->gameObject().name(), s.view) << "at " << s.at << " s";
    }
}

TEST_F(GameplayCameraTest, TheWaysOutAndBackWaitInGameTime) {
    CameraViewGamepLay& view = Build();
    engine.Frame(0.02);
    view.StartMovingDelay();
    EXPECT_EQ(view.current()->gameObject().name(), "View 4");
    platform::Time::SetTimeScale(0.0f);
    // These 200 frames of 0.02 s make 4 s of unscaled time, longer than the 2.1 s that suffice
    // once time runs again.
    for (int i = 0; i < 200; ++i) {
        engine.Frame(0.02);
    }
    EXPECT_EQ(view.current()->gameObject().name(), "View 4") << "paused";
    platform::Time::SetTimeScale(1.0f);
    RunUntil(platform::Time::time() + 2.1);
    EXPECT_EQ(view.current()->gameObject().name(), "indoorcamera");
}

TEST_F(GameplayCameraTest, FewerThanSixViewPointsAreReportedOnceAndTheCameraStays) {
    // Set up before Build, so that an error reported while the camera is added or started is
    // counted too.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    CameraViewGamepLay& view = Build(3);
    camera->SetPosition({1.0f, 2.0f, 3.0f});
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02);
    }
    // With too few points both buttons must leave the camera alone and add no second error.
    view.ExitMove();
    view.BackFromExitMove();
    engine.Frame(0.02);
    EXPECT_EQ(camera->position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("6 needed"));
}

TEST_F(GameplayCameraTest, LookatFacesItsTargetAndRotationequlerCopiesARotation) {
    platform::Transform& target = Point("Target", {0.0f, 0.0f, -10.0f});
    platform::Transform& model = Point("Model", {}, 123.0f);
    platform::GameObject& looker = scene().CreateObject("Looker");
    looker.AddComponent<mudtruck::lookat>().lookto = &target;
    platform::GameObject& copier = scene().CreateObject("Copier");
    copier.AddComponent<mudtruck::Rotationequler>().ornek = &model;
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_NEAR(glm::dot(looker.transform().forward(), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-5f);
    EXPECT_NEAR(copier.transform().eulerAngles().y, 123.0f, 1e-3f);
}

TEST_F(GameplayCameraTest, APathAtATenthASecondIsFlownInTenSecondsAndThePercentGoesOn) {
    // Evenly spaced on a straight line from x = 0 to 100, so x reads as the percentage flown: at
    // 0.1 a second, 5 s give 50. Past the end percent keeps counting, to 1.2 at 12 s, while the
    // position stays on the last point.
    std::vector<platform::Ref<platform::Transform>> path{&Point("A", {0.0f, 10.0f, 0.0f}),
                                                         &Point("B", {50.0f, 10.0f, 0.0f}),
                                                         &Point("C", {100.0f, 10.0f, 0.0f})};
    platform::GameObject& flyer = scene().CreateObject("Flyer");
    mudtruck::CamCast& cast = flyer.AddComponent<mudtruck::CamCast>();
    cast.Path = path;
    cast.speed = 0.1f;
    RunUntil(5.0);
    EXPECT_NEAR(flyer.transform().position().x, 50.0f, 2.0f);
    EXPECT_NEAR(glm::dot(flyer.transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-3f)
        << "looking along the path";
    RunUntil(10.0);
    EXPECT_NEAR(flyer.transform().position().x, 100.0f, 0.05f);
    RunUntil(12.0);
    EXPECT_NEAR(cast.percent, 1.2f, 0.01f);
    EXPECT_NEAR(flyer.transform().position().x, 100.0f, 1e-4f);
}

}  // namespace
