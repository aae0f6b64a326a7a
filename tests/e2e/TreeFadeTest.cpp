// Trees on a real stage: one that hides the truck from the chase camera fades out and back,
// and a truck driven into one is stopped by it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>

#include "GameRig.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/storage/PreferenceStore.h"
#include "vdx/VDX_Camera.h"
#include "winch/MatChangeScr.h"
#include "winch/TreeMatChanger.h"

namespace {

class TreeFadeTest : public GameRig {
protected:
    void SetUp() override {
        GameRig::SetUp();
        platform::PreferenceStore::SetInt("Stage", 0);
        Boot(kPack2);
        Frames(2);
        truck = &scene().FindWithTag("Player")->transform();
        tree = Loneliest();
        ASSERT_NE(tree, nullptr);
    }

    // The stage's tree farthest from any other, so the truck has room round it.
    platform::GameObject* Loneliest() {
        const auto trees = scene().FindGameObjectsWithTag("Tree");
        platform::GameObject* best = nullptr;
        float room = 0.0f;
        for (platform::GameObject* a : trees) {
            float nearest = std::numeric_limits<float>::max();
            for (const platform::GameObject* b : trees) {
                if (a != b) {
                    nearest = std::min(nearest,
                                       Flat(a->transform().position() - b->transform().position()));
                }
            }
            if (nearest > room) {
                room = nearest;
                best = a;
            }
        }
        return best;
    }
    static float Flat(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }

    // Puts the truck, standing still on the ground, `metres` from the tree on the side
    // towards the stage's middle, heading `yaw` degrees from the way out from the tree.
    void PlaceTruck(float metres, float yaw) {
        const glm::vec3 at = tree->transform().position();
        const glm::vec3 out = glm::normalize(glm::vec3(-at.x, 0.0f, -at.z));
        glm::vec3 place = at + out * metres;
        auto& ground = *Object("Stage0").GetComponentInChildren<platform::Terrain>();
        place.y = ground.SampleHeight(place) + 0.4f;
        const float heading = glm::degrees(std::atan2(out.x, out.z)) + yaw;
        truck->SetPositionAndRotation(place, platform::Euler(0.0f, heading, 0.0f));
        auto& body = *truck->gameObject().GetComponent<platform::Rigidbody>();
        body.SetVelocity(glm::vec3(0.0f));
        body.SetAngularVelocity(glm::vec3(0.0f));
    }

    float Alpha(const char* part) {
        return tree->transform()
            .Find(part)
            ->gameObject()
            .GetComponent<platform::MeshRenderer>()
            ->sharedMaterial()
            ->color()
            .w;
    }

    platform::Transform* truck = nullptr;
    platform::GameObject* tree = nullptr;
};

TEST_F(TreeFadeTest, ATreeBetweenCameraAndTruckFadesAndComesBackAfterNineSeconds) {
    // Facing away from the tree 6 m off: the chase camera stands behind the tree.
    PlaceTruck(6.0f, 0.0f);
    Frames(1);
    platform::Camera::main()->gameObject().GetComponent<mudtruck::VDX_Camera>()->Follow(100.0f);
    const double from = platform::Time::time();
    ASSERT_TRUE(RunUntil([&] { return tree->GetComponent<mudtruck::TreeMatChanger>() != nullptr; },
                         0.3 + kFrame));
    EXPECT_LE(platform::Time::time() - from, 0.3 + kFrame + 1e-6);
    Run(1.0);
    EXPECT_LT(Alpha("Crown"), 0.25f);
    EXPECT_LT(Alpha("Trunk"), 0.25f);
    Run(8.0);
    EXPECT_EQ(Alpha("Crown"), 1.0f) << "opaque again 9 s after the fade began";
    EXPECT_EQ(tree->transform().Find("Crown")->gameObject().GetComponent<mudtruck::MatChangeScr>(),
              nullptr);
}

TEST_F(TreeFadeTest, ATruckDrivenIntoATreeIsStoppedByIt) {
    // 12 m off, facing the tree.
    PlaceTruck(12.0f, 180.0f);
    PutInDrive();  // this stage teaches the lever and starts in park
    ClickAt(Middle("Drive Controls/TorqShift") + glm::vec2(40.0f, 0.0f));  // four-wheel drive
    const glm::vec3 at = tree->transform().position();
    const glm::vec3 towards =
        glm::normalize(glm::vec3(at.x - truck->position().x, 0.0f, at.z - truck->position().z));
    float closest = std::numeric_limits<float>::max();
    platform::Input::PressKey("up");
    RunUntil(
        [&] {
            platform::Input::PressKey("up");
            closest = std::min(closest, glm::dot(at - truck->position(), towards));
            return false;
        },
        8.0);
    platform::Input::ReleaseKey("up");
    // The bumper is 3.55 m ahead of the truck's origin: it stops against the trunk.
    EXPECT_GT(closest, 3.0f);
    EXPECT_LT(closest, 4.5f) << "the truck did reach the tree";
}

}  // namespace
