/*
 * Checks the meshes that images produce, by measuring their geometry instead of drawing them. The
 * fill tests call ImageFill::Add directly with a rectangle and a fill setting, and Measure reduces
 * the resulting triangles to an area and a centre. The area shows how much is filled and the
 * centre shows where, so a fill that grows from the wrong side fails even with the right amount.
 * The sliced test goes through a real Image on a canvas, because its size comes from the widget's
 * rectangle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTestBase.h"

namespace {

using platform::FillMethod;
using platform::ImageFill;
using platform::Rect;

// The area-weighted result of Measure; a mesh without triangles leaves both values at zero.
struct Coverage {
    float area = 0.0f;
    glm::vec2 centroid{0.0f};
};

// Reads the indices in threes and takes half the absolute cross product as each triangle's area,
// so winding does not matter. Overlapping triangles are counted twice, which makes an exact total
// also a check against overlap.
Coverage Measure(const platform::UiMesh& mesh) {
    Coverage c;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                        d = v[idx[i + 2]].position;
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.area += area;
        // Weighting by area keeps the centre independent of how the shape is cut up: a thin sliver
        // pulls on it less than a large triangle.
        c.centroid += (a + b + d) / 3.0f * area;
    }
    // With nothing filled the division would be by zero, so the centre stays at the origin.
    if (c.area > 0.0f) {
        c.centroid /= c.area;
    }
    return c;
}

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    platform::Image image;
    for (auto [given, kept] : {std::pair{1.5f, 1.0f}, {-0.25f, 0.0f}, {0.4f, 0.4f}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), kept);
    }
}

// One fill setting with the share of the rectangle it should cover and the centre of the covered
// part.
struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    glm::vec2 centroid;  // in a 2×2 rectangle centred on the origin
};

TEST(ImageTest, FillsGrowFromTheirOriginInTheirDirection) {
    const Rect rect{{-1.0f, -1.0f}, {2.0f, 2.0f}};
    // The triangle (-1, -1), (1, -1), (1, 1) has its centre at the mean of its corners, (1/3,
    // -1/3).
    const float third = 1.0f / 3.0f;
    // The first row fills a quarter from the left: a strip from x = -1 to -0.5, with its centre at
    // -0.75. Its mirror settings use another origin or direction and must move the centre
    // accordingly.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-0.75f, 0.0f}},
        {FillMethod::Horizontal, 1, true, 0.5f, 0.5f, {0.5f, 0.0f}},
        {FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0.0f, 0.5f}},
        // Clockwise from the bottom, a quarter turn covers the lower-left quarter.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-0.5f, -0.5f}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.5f, -0.5f}},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.5f, 0.0f}},
        {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0.0f, 0.0f}},
        // Around the bottom edge's middle, clockwise starts on the left.
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-0.5f, 0.0f}},
        // Around the lower-left corner, half of it is the triangle under the diagonal.
        {FillMethod::Radial90, 0, false, 0.5f, 0.5f, {third, -third}},
    };
    for (const FillCase& c : cases) {
        platform::UiMesh mesh;
        ImageFill::Add(mesh, rect, {c.method, c.origin, c.clockwise, c.amount}, glm::vec4(1.0f));
        const Coverage got = Measure(mesh);
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin
                                        << (c.clockwise ? " cw " : " ccw ") << c.amount);
        // The rectangle is 2×2, so dividing by 4 turns the area into a share.
        EXPECT_NEAR(got.area / 4.0f, c.areaFraction, 1e-4f);
        EXPECT_NEAR(got.centroid.x, c.centroid.x, 1e-3f);
        EXPECT_NEAR(got.centroid.y, c.centroid.y, 1e-3f);
    }
}

// The texture coordinate must follow the position across the full rectangle, so a partial fill
// uncovers the picture and does not squeeze it into the filled part.
TEST(ImageTest, FilledPartShowsTheMatchingPartOfThePicture) {
    platform::UiMesh mesh;
    ImageFill::Add(mesh, {{0.0f, 0.0f}, {200.0f, 100.0f}}, {FillMethod::Radial360, 0, true, 0.8f},
                   glm::vec4(1.0f));
    for (const auto& vertex : mesh.vertices()) {
        EXPECT_NEAR(vertex.uv.x, vertex.position.x / 200.0f, 1e-5f);
        EXPECT_NEAR(vertex.uv.y, vertex.position.y / 100.0f, 1e-5f);
    }
    // A fill of zero must give no triangles at all, not ones without area.
    platform::UiMesh empty;
    ImageFill::Add(empty, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {FillMethod::Radial90, 0, true, 0.0f},
                   glm::vec4(1.0f));
    EXPECT_TRUE(empty.indices().empty());
}

class SlicedImageTest : public UiTestBase {};

TEST_F(SlicedImageTest, SlicedImageKeepsItsCornersAndShrinksThemToFit) {
    platform::GameObject& canvas = MakeCanvas();
    platform::GameObject& panel = MakeWidget("panel", canvas, {0.0f, 0.0f}, {200.0f, 20.0f});
    auto& image = panel.AddComponent<platform::Image>();
    image.sprite = "rounded";
    image.type = platform::ImageType::Sliced;
    image.sliceBorder = glm::vec4(16.0f);
    const float width = float(platform::SpriteLibrary::Get("rounded")->width());

    platform::UiMesh mesh;
    image.Populate(mesh, 1.0f);
    // A 3×3 grid of quads with four vertices each; neighbours do not share vertices.
    ASSERT_EQ(mesh.vertices().size(), 9u * 4u);
    // Lower-left corner quad: 16 units across, 10 high (two 16-unit borders share 20 units).
    const auto& corner = mesh.vertices();
    EXPECT_EQ(corner[0].position, glm::vec2(-100.0f, -10.0f));
    EXPECT_EQ(corner[2].position, glm::vec2(-84.0f, 0.0f));
    // The corner is drawn only 10 units high but still shows 16 texels on both axes, so the
    // picture is squeezed and not cropped. Using the width for both axes relies on the sprite
    // being square.
    EXPECT_EQ(corner[2].uv, glm::vec2(16.0f / width));
    const Coverage covered = Measure(mesh);
    // The nine quads together must fill the 200×20 panel exactly, even with the shrunken borders.
    EXPECT_FLOAT_EQ(covered.area, 200.0f * 20.0f);
}

}  // namespace
