#pragma once
#include "engine/scene/Label.h"

// An outlined text: a main label over four black copies one point off
// diagonally, all added to a parent at the same z order (the main label
// last, so it draws on top). The holder is never added anywhere; its maker
// keeps it in a LabelHandle field (game/ui/HolderHandle.h), whose reset takes
// the five labels off the parent and deletes the holder, and whose
// operations reach all five labels.
class ImageLabel : public eng::Label {
public:
    // `fontFile` "Marker Felt" (exactly) is the system font of that name;
    // anything else is a font file. When the main label cannot be made,
    // nothing is added. `parent` is an eng::Node*, not owned.
    ImageLabel(void* parent, const char* text, const char* fontFile, int fontSize, eng::Point anchor, int opacity,
               eng::Point position, int zOrder);
    ~ImageLabel() override;

    eng::Label* m_Label = nullptr;         // the main label (white)
    eng::Label* m_Shadow[4] = {nullptr, nullptr, nullptr, nullptr};  // the black outlines
};
