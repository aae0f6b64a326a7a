/*
 * Guards the stored world matrices of a transform hierarchy against going stale. A root, middle
 * and leaf chain plus a separate object go through a list of moves, turns, scalings and parent
 * changes, and after each one the reported matrices are compared with ones rebuilt from local
 * values. The steps build on each other, so their order is part of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The world matrix worked out afresh from the local placements up the chain.
glm::mat4 Composed(const Transform& node) {
    // Applied right to left: scale, then rotation, then translation. The parent's matrix goes on
    // the left, so the recursion ends at a node without a parent.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.localPosition()) *
                            glm::toMat4(node.localRotation()) *
                            glm::scale(glm::mat4(1.0f), node.localScale());
    return node.parent() != nullptr ? Composed(*node.parent()) * local : local;
}

void ExpectNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& step) {
    // glm matrices are indexed by column first, so the failure message shows [column][row].
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f)
                << step << " [" << c << "][" << r << "]";
        }
    }
}

// World matrices are kept between changes; every kind of change anywhere up the chain must
// show in the next answer, on the node and below it.
TEST(TransformTest, WorldPlacementFollowsEveryChangeUpTheChain) {
    Scene scene;
    Transform& root = scene.CreateObject("root").transform();
    Transform& middle = scene.CreateObject("middle", &root).transform();
    Transform& leaf = scene.CreateObject("leaf", &middle).transform();
    Transform& other = scene.CreateObject("other").transform();
    other.SetPosition({-4, 0, 9});
    leaf.SetLocalPosition({1, 2, 3});

    // leafStays marks steps that must leave the leaf where it is in the world. False merely skips
    // that check; it does not demand movement.
    struct Step {
        std::string name;
        std::function<void()> change;
        bool leafStays;
    };
    const std::vector<Step> steps{
        {"root moves",
         [&] {
             root.SetPosition({5, 0, -2});
         },
         false},
        {"root turns",
         [&] {
             root.Rotate({0, 90, 0});
         },
         false},
        {"middle scales",
         [&] {
             middle.SetLocalScale({2, 1, 0.5f});
         },
         false},
        {"middle turns in world space",
         [&] {
             middle.Rotate({30, 0, 0}, true);
         },
         false},
        {"leaf moves in world space",
         [&] {
             leaf.SetPosition({0, 1, 0});
         },
         false},
        {"leaf changes parent", [&] { leaf.SetParent(&other); }, true},
        {"old parent moves",
         [&] {
             middle.SetLocalPosition({7, 7, 7});
         },
         true},
        {"new parent moves",
         [&] {
             other.Translate({0, 3, 0});
         },
         false},
        {"leaf leaves its parent", [&] { leaf.SetParent(nullptr, false); }, false},
    };
    for (const Step& step : steps) {
        // Reading here also makes the leaf work out its world placement, so a change that fails to
        // invalidate a stored matrix shows up in the comparisons below.
        const glm::vec3 before = leaf.position();  // asked before the change, as a frame would
        step.change();
        ExpectNear(leaf.localToWorldMatrix(), Composed(leaf), step.name);
        ExpectNear(middle.localToWorldMatrix(), Composed(middle), step.name);
        // Column 3 of the matrix holds the translation, which is the world position.
        const glm::vec3 expected = glm::vec3(Composed(leaf)[3]);
        EXPECT_LT(glm::distance(leaf.position(), expected), 1e-4f) << step.name;
        if (step.leafStays) {
            EXPECT_LT(glm::distance(leaf.position(), before), 1e-4f) << step.name;
        }
    }
}

}  // namespace
}  // namespace platform
