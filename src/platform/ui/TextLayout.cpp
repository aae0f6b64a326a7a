/*
 * Turns UTF-8 text into positioned lines. Build() decodes the bytes, splits them at line feeds,
 * wraps each paragraph if asked, drops lines that do not fit the height, then aligns the rest as a
 * block. Wrapping and alignment both rely on Measure(), so a line's width means the same in each
 * step.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>

#include "platform/ui/Font.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Greedy line breaking of one paragraph (no line feeds inside).
class Wrapper {
public:
    Wrapper(Font& font, float fontSize, float maxWidth, std::vector<std::u32string>& out)
        : font_(font), fontSize_(fontSize), maxWidth_(maxWidth), out_(out) {}

    void Paragraph(std::u32string_view text) {
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t wordStart = text.find_first_not_of(U' ', pos);
            if (wordStart == std::u32string_view::npos) {
                // Only spaces are left, so they are dropped.
                break;
            }
            size_t wordEnd = text.find(U' ', wordStart);
            wordEnd = wordEnd == std::u32string_view::npos ? text.size() : wordEnd;
            Word(text.substr(pos, wordStart - pos), text.substr(wordStart, wordEnd - wordStart));
            pos = wordEnd;
        }
        // Pushed even when empty, so a blank paragraph still takes up a line.
        out_.push_back(line_);
        line_.clear();
    }

private:
    void Word(std::u32string_view spaces, std::u32string_view word) {
        std::u32string candidate = line_;
        // The spaces before a word count only if the word fits behind them; at a break they are
        // dropped with the old line.
        candidate.append(spaces).append(word);
        if (Fits(candidate)) {
            line_ = std::move(candidate);
            return;
        }
        if (!line_.empty()) {
            out_.push_back(line_);
            line_.clear();
        }
        if (Fits(word)) {
            line_ = word;
            return;
        }
        // A word wider than a whole line is cut between characters. At 10 units each and a width
        // of 25, "abcde" gives "ab" and "cd", and "e" stays in line_ for the next word to join.
        for (char32_t c : word) {
            std::u32string longer = line_ + c;
            // An empty line takes its character even if that is too wide, so each step makes
            // progress.
            if (!line_.empty() && !Fits(longer)) {
                out_.push_back(line_);
                longer = std::u32string(1, c);
            }
            line_ = std::move(longer);
        }
    }

    bool Fits(std::u32string_view text) const {
        // The small tolerance keeps rounding in the sum from wrapping text that fits exactly.
        return TextLayout::Measure(font_, text, fontSize_) <= maxWidth_ + 1e-3f;
    }

    Font& font_;
    float fontSize_;
    float maxWidth_;
    std::vector<std::u32string>& out_;
    std::u32string line_;
};

std::vector<std::u32string> BreakLines(Font& font, std::u32string_view text, float width,
                                       const TextLayout::Settings& settings) {
    std::vector<std::u32string> lines;
    Wrapper wrapper(font, settings.fontSize, width, lines);
    size_t start = 0;
    // The <= lets a final line feed produce an empty last line: "a\n" gives "a" and "". Without a
    // line feed left, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        end = end == std::u32string_view::npos ? text.size() : end;
        const std::u32string_view paragraph = text.substr(start, end - start);
        if (settings.horizontalOverflow == HorizontalWrapMode::Wrap) {
            wrapper.Paragraph(paragraph);
        } else {
            lines.emplace_back(paragraph);
        }
        start = end + 1;
    }
    return lines;
}

std::u32string_view TrimRight(std::u32string_view text) {
    const size_t last = text.find_last_not_of(U' ');
    return last == std::u32string_view::npos ? std::u32string_view{} : text.substr(0, last + 1);
}

// Bytes in the UTF-8 sequence that `lead` starts; 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    return (lead >> 3) == 0x1E ? 4 : 0;
}

int Column(TextAnchor anchor) {
    // Relies on TextAnchor listing its values row by row, three columns each: value 5 is column 2
    // of row 1.
    return int(anchor) % 3;
}

int Row(TextAnchor anchor) {
    return int(anchor) / 3;
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::Build(Font& font, std::string_view utf8, const Rect& rect,
                                                const Settings& settings) {
    std::vector<Line> lines;
    if (utf8.empty()) {
        return lines;
    }
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<std::u32string> broken = BreakLines(font, text, rect.width(), settings);
    const Font::Metrics metrics = font.GetMetrics(settings.fontSize);
    const float lineHeight = metrics.lineHeight * settings.lineSpacing;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        // A height of 50 with lines of 16 gives 3.125, so 3 lines stay. The small addition keeps a
        // quotient just under a whole number from losing a line.
        const size_t fit = size_t(std::floor(rect.height() / lineHeight + 1e-4f));
        broken.resize(std::min(broken.size(), fit));
    }
    // Uses the count after truncation, so middle and bottom alignment place only the lines that
    // remain.
    const float blockHeight = lineHeight * float(broken.size());
    const float top = Row(settings.alignment) == 0   ? rect.max().y
                      : Row(settings.alignment) == 1 ? rect.center().y + blockHeight * 0.5f
                                                     : rect.min.y + blockHeight;
    for (size_t i = 0; i < broken.size(); ++i) {
        Line line;
        // Trailing spaces are removed before measuring, or they would push centred and
        // right-aligned text to the left.
        line.text = TrimRight(broken[i]);
        line.width = Measure(font, line.text, settings.fontSize);
        const int column = Column(settings.alignment);
        const float x = column == 0   ? rect.min.x
                        : column == 1 ? rect.center().x - line.width * 0.5f
                                      : rect.max().x - line.width;
        // The origin is on the baseline: the ascent is taken off the line's top, and y falls by
        // one line height per line.
        line.origin = {x, top - float(i) * lineHeight - metrics.ascent};
        lines.push_back(std::move(line));
    }
    return lines;
}

float TextLayout::Measure(Font& font, std::u32string_view text, float fontSize) {
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t c : text) {
        if (previous != 0) {
            width += font.Kerning(previous, c, fontSize);
        }
        width += font.Advance(c, fontSize);
        previous = c;
    }
    return width;
}

std::u32string TextLayout::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = SequenceLength(lead);
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text, costs
        // one replacement character and one byte.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For E2 82 AC the code goes from 0x2 to 0x82 to 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : kReplacement);
        // After a bad sequence only the lead byte is skipped, so a readable character behind it
        // survives: C3 41 gives a replacement and then "A".
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace platform
