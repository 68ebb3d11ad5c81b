#pragma once
#include "engine/scene/BitmapFont.h"

// A bitmap-font text added to a parent. The holder is never shown itself;
// its maker keeps it in a FontHandle field (game/ui/HolderHandle.h), whose
// reset takes m_Label off the parent and deletes the holder.
class ImageFont : public eng::BitmapFontLabel {
public:
    // When the font can be used: anchor, position, opacity (low 8 bits),
    // uniform scale, then added to `parent` (an eng::Node*, not owned) at
    // `zOrder`. No sampling change.
    ImageFont(void* parent, const char* text, const char* fntFile, float scale, eng::Point anchor, int opacity,
              eng::Point position, int zOrder);
    ~ImageFont() override;

    eng::BitmapFontLabel* m_Label = nullptr;  // null when the font failed
};
