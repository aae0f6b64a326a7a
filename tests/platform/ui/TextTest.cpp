/*
 * Covers text from bytes to quads: decoding UTF-8, breaking and aligning lines, loading fonts,
 * drawing glyphs into an atlas and filling a label's mesh. The layout tests derive their boxes
 * from measured widths and line heights, so they do not depend on the metrics of the default font.
 * The font tests compare a named font file with the default font, which also serves as the
 * fallback when a file cannot be loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/core/LogCapture.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTestBase.h"

namespace {

using platform::Font;
using platform::HorizontalWrapMode;
using platform::TextAnchor;
using platform::TextLayout;
using platform::VerticalWrapMode;

// An absolute path, so the tests that use it need this font installed on the machine.
constexpr std::string_view kDisplayFont =
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";

// Keeps just the text of each line, so line breaks can be compared without positions or widths.
std::vector<std::u32string> Texts(const std::vector<TextLayout::Line>& lines) {
    std::vector<std::u32string> texts;
    for (const auto& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

// Holds the default font and settings that each test may change for itself. Width and LineHeight
// measure at size 20, the size in the settings; changing one without the other would make the
// boxes wrong.
class TextLayoutTest : public ::testing::Test {
protected:
    Font& font = Font::Default();
    TextLayout::Settings settings{20.0f, TextAnchor::UpperLeft, HorizontalWrapMode::Wrap,
                                  VerticalWrapMode::Truncate, 1.0f};

    float Width(std::u32string_view text) { return TextLayout::Measure(font, text, 20.0f); }
    float LineHeight() { return font.GetMetrics(20.0f).lineHeight; }
};

TEST_F(TextLayoutTest, WrapBreaksBetweenWordsAndOverflowKeepsOneLine) {
    // One unit of slack lets "mud and" fit for certain while "water" still has to move down. The
    // two spaces at the break belong to neither line.
    const float width = Width(U"mud and") + 1.0f;
    const platform::Rect box{{0.0f, 0.0f}, {width, 1000.0f}};
    EXPECT_THAT(Texts(TextLayout::Build(font, "mud and  water", box, settings)),
                testing::ElementsAre(U"mud and", U"water"));
    // A word longer than the line is split inside.
    const platform::Rect narrow{{0.0f, 0.0f}, {Width(U"wat"), 1000.0f}};
    EXPECT_THAT(Texts(TextLayout::Build(font, "water", narrow, settings)),
                testing::ElementsAre(U"wat", U"er"));

    // Now only the newline breaks the text, so the first line must come out wider than the box.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const auto lines = TextLayout::Build(font, "mud and water everywhere\nsecond", box, settings);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(lines[0].width, width);
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFitWhole) {
    // Room for two and a half lines: the third would be cut, so it is dropped whole.
    const platform::Rect box{{0.0f, 0.0f}, {1000.0f, LineHeight() * 2.5f}};
    const std::string text = "one\ntwo\nthree\nfour";
    EXPECT_EQ(TextLayout::Build(font, text, box, settings).size(), 2u);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(font, text, box, settings).size(), 4u);
    // Too low for even one line: nothing is shown.
    settings.verticalOverflow = VerticalWrapMode::Truncate;
    EXPECT_TRUE(
        TextLayout::Build(font, text, {{0, 0}, {1000.0f, LineHeight() * 0.5f}}, settings).empty());
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    // The box is centred on the origin, with its top at 50 and its bottom at -50. A baseline lies
    // one ascent below the top of the text block; that top is 50 for upper, half a line height for
    // middle, and -50 plus a line height for lower alignment.
    const platform::Rect box{{-100.0f, -50.0f}, {200.0f, 100.0f}};
    const float ascent = font.GetMetrics(20.0f).ascent;
    struct Case {
        TextAnchor anchor;
        float startX;
        float baseline;
    };
    const float w = Width(U"Go");
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100.0f, 50.0f - ascent},
        {TextAnchor::MiddleCenter, -w * 0.5f, LineHeight() * 0.5f - ascent},
        {TextAnchor::LowerRight, 100.0f - w, -50.0f + LineHeight() - ascent},
    };
    for (const Case& c : cases) {
        settings.alignment = c.anchor;
        const auto lines = TextLayout::Build(font, "Go", box, settings);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].origin.x, c.startX, 1e-3f) << int(c.anchor);
        EXPECT_NEAR(lines[0].origin.y, c.baseline, 1e-3f) << int(c.anchor);
    }
}

TEST(TextUtf8Test, DecodesTurkishLettersAndReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("Ağaç İş"), U"Ağaç İş");
    // The lead byte announces a second byte that never comes, so it is replaced by a single mark.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3"), U"a\uFFFD");
    // The first byte needs a continuation, but 0x28 is a plain "(". Only the lead byte is
    // replaced, decoding goes on at the bracket, and the stray 0xA1 gets a mark of its own.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xE2\x28\xA1x"), U"\uFFFD(\uFFFDx");
}

TEST(FontTest, MissingFontIsReportedOnceAndFallsBackToTheDefault) {
    // Opened before the font is made, so a report from loading is counted as well as one from
    // later use.
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    auto missing = Font::FromFiles({"/nowhere/Offroad.ttf"});
    EXPECT_TRUE(missing->usable());
    EXPECT_FLOAT_EQ(missing->Advance(U'W', 30.0f), Font::Default().Advance(U'W', 30.0f));
    // A further use of the missing font, to show that it does not log the error again.
    missing->GetMetrics(30.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("/nowhere/Offroad.ttf"));
}

class TextDrawTest : public UiTestBase {};

TEST_F(TextDrawTest, BothFontFamiliesDrawGlyphsFromTheirOwnAtlas) {
    auto display = Font::FromFiles({std::string(kDisplayFont)});
    ASSERT_TRUE(display->usable());
    // A font that failed to load is usable too, through the fallback, so only this difference in
    // width proves that the file itself was read.
    EXPECT_NE(display->Advance(U'M', 40.0f), Font::Default().Advance(U'M', 40.0f));

    // Holds texture addresses; if both fonts drew into one atlas, a single entry would remain.
    std::set<const platform::Texture*> atlases;
    for (Font* face : {display.get(), &Font::Default()}) {
        const Font::Glyph& glyph = face->GetGlyph(U'A', 32);
        ASSERT_NE(glyph.texture, nullptr);
        EXPECT_GT(glyph.size.y, 15.0f);
        // The glyph's pixels are drawn into its atlas place.
        const glm::ivec2 low(glyph.uvMin * 1024.0f), high(glyph.uvMax * 1024.0f);
        // The bounds above turn texture coordinates into pixels by multiplying by 1024, so they
        // hold for an atlas of that size. A pixel counts as covered when its alpha is above 128.
        int covered = 0;
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                covered += glyph.texture->GetPixel(x, y).w > 128 ? 1 : 0;
            }
        }
        // A fifth of the glyph's box is far less than a bold "A" fills, but more than an empty or
        // misplaced box would show.
        EXPECT_GT(covered, (high.x - low.x) * (high.y - low.y) / 5);
        atlases.insert(glyph.texture);
    }
    EXPECT_EQ(atlases.size(), 2u);
    // Equal addresses mean that the second request returns the stored glyph and does not draw it
    // again.
    EXPECT_EQ(&display->GetGlyph(U'A', 32), &display->GetGlyph(U'A', 32));
}

TEST_F(TextDrawTest, LabelDrawsOneQuadPerVisibleLetterInItsColour) {
    platform::GameObject& canvas = MakeCanvas();
    platform::GameObject& object = MakeWidget("label", canvas, {0.0f, 0.0f}, {400.0f, 100.0f});
    auto& label = object.AddComponent<platform::Text>();
    label.text = "Danger 4x4";
    label.fontSize = 30;
    label.color = {1.0f, 0.0f, 0.0f, 0.5f};
    platform::UiMesh mesh;
    label.Populate(mesh, 1.0f);
    // Ten characters less the space, which gets no quad, with four vertices each.
    EXPECT_EQ(mesh.vertices().size(), 9u * 4u);
    for (const auto& vertex : mesh.vertices()) {
        EXPECT_EQ(vertex.colour, label.color);
    }
    ASSERT_FALSE(mesh.runs().empty());
    EXPECT_NE(mesh.runs().front().texture, nullptr);
}

// Small sizes round to the nearest whole pixel, larger ones to coarser steps: 101 goes up and 103
// goes down to the shared 102. Sizes above the limit stop at 256.
TEST(FontBakeTest, PixelSizesAreRoundedToFewSteps) {
    EXPECT_EQ(Font::BakeSize(13.4f), 13);
    EXPECT_EQ(Font::BakeSize(101.0f), 102);
    EXPECT_EQ(Font::BakeSize(103.0f), 102);
    EXPECT_EQ(Font::BakeSize(5000.0f), 256);
    std::set<int> sizes;
    // A label that grows from 100 to 130 pixels passes some thirty whole sizes; with at most six
    // baked sizes, a smooth zoom does not need new glyphs at each step.
    for (float scale = 1.0f; scale <= 1.3f; scale += 0.01f) {
        sizes.insert(Font::BakeSize(100.0f * scale));
    }
    EXPECT_LE(sizes.size(), 6u);
}

}  // namespace
