#pragma once

#include <string>
#include <vector>

#include "platform/scene/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// A text label laid out in its rectangle. `font` names a font asset such as "Fonts/BebasNeue";
// without one the default sans serif is used. `fontSize` is in display units.
class Text final : public Graphic {
    MUD_COMPONENT(Text)
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    AssetRef<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    void Visit(FieldVisitor& v) override;

    Font& usedFont() const;
    // The lines as they are drawn in the current rectangle.
    std::vector<TextLayout::Line> Layout() const;
    void Populate(UiMesh& mesh, float pixelsPerUnit) override;
};

}  // namespace platform
