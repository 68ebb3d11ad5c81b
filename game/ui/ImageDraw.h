#pragma once
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// Puts one sprite from an image file on a parent node. The holder itself is
// never added anywhere: its maker keeps it in a DrawHandle field
// (game/ui/HolderHandle.h), whose reset takes m_Sprite off the parent and
// deletes the holder. The destructor neither removes nor releases the sprite.
class ImageDraw : public eng::Layer {
public:
    // Makes the sprite from `file`; when that works, sets anchor, position,
    // opacity (its low 8 bits) and nearest sampling, in this order, and adds
    // it to `parent` at `zOrder`. `parent` is an eng::Node*, not owned.
    ImageDraw(void* parent, const char* file, eng::Point anchor, int opacity, eng::Point position,
              int zOrder);
    ~ImageDraw() override;

    // The body box of a unit whose sprite stands at p: origin (p.x - 12,
    // p.y + 18), size 24 x 30.
    static eng::Rect GetSpriteRect(eng::Point p) { return eng::Rect(p.x - 12, p.y + 18, 24, 30); }

    eng::Sprite* m_Sprite = nullptr;  // owned by the parent once added; null when the file failed
    eng::Node* m_Parent = nullptr;    // set only when the sprite was made
};
