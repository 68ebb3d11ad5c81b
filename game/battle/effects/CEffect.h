#pragma once
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/ui/HolderHandle.h"

namespace eng {
class FiniteTimeAction;
}

// A short piece of battle display: one sprite or one bitmap-font label on
// the battle layer running one timed action, whose last step finishes the
// effect and takes the node off the layer. The effect object itself is never
// added to the scene graph; it is made with new by its user, handed at once
// to CEffectManager::AddEffect, which owns and later deletes it.
class CEffect : public eng::Layer {
public:
    CEffect();
    // Takes a node that is still shown off m_Parent and frees its holder.
    ~CEffect() override;

    // Nothing here; the kinds fill them in: no per-frame work, and pause and
    // resume hold and continue the node's action while the node is shown.
    virtual void UpdateEffect() {}
    virtual void PauseEffect() {}
    virtual void ResumeEffect() {}

    // True once the effect's action has ended.
    bool isDestroyEffect() const { return m_Destroyed; }

    eng::Node* m_Parent = nullptr;  // the battle layer; set by the kinds; not owned
    bool m_Destroyed = false;
    DrawHandle m_Image;             // the sprite holder of a sprite effect
    FontHandle m_Font;              // the label holder of the number effect

protected:
    // The sprite kinds' set-up: the sprite of `firstFile` centred at
    // `position`, opacity 255, on m_Parent at z order 1000, kept in m_Image.
    // When the image cannot be loaded there is nothing to show: the effect
    // is finished at once and false is returned.
    bool MakeImage(const char* firstFile, eng::Point position);
    // Runs `files` as a frame animation, `frameSec` each, on m_Image's
    // sprite, followed by `end` (the kind's SetDestroyEffect).
    void RunFrames(const std::vector<std::string>& files, float frameSec, eng::FiniteTimeAction* end);
};
