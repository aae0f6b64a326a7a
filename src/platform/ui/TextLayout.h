#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Wrap breaks lines at the rectangle's width (between words, inside a word too long for a
// line); Overflow lets lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops the lines that do not fit the rectangle's height whole; Overflow keeps them.
enum class VerticalWrapMode { Truncate, Overflow };

// Breaks a label's text into lines and places them in its rectangle.
class TextLayout {
public:
    struct Settings {
        float fontSize = 14.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        float lineSpacing = 1.0f;
    };
    struct Line {
        std::u32string text;
        // Where the pen starts on the baseline, in the rectangle's units.
        glm::vec2 origin{0.0f};
        float width = 0.0f;
    };

    static std::vector<Line> Build(Font& font, std::string_view utf8, const Rect& rect,
                                   const Settings& settings);
    // The width of one line of text, kerning included.
    static float Measure(Font& font, std::u32string_view text, float fontSize);
    // Malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
};

}  // namespace platform
