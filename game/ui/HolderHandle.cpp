/*
 * Implements the owning handles: taking, resetting and deleting a holder, and passing operations
 * on to its nodes. A reset picks the RemoveNodes overload for the holder's kind, then deletes the
 * holder. The operations first fetch the sprite or main label, which is null for an empty handle
 * or a failed load, and then do nothing.
 */
#include "game/ui/HolderHandle.h"

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "game/ui/ImageLabel.h"

namespace {

// Takes each node off whatever node holds it, with the clean-up of its actions.
void RemoveNodes(ImageDraw* holder) {
    if (holder->m_Sprite) holder->m_Sprite->removeFromParent();
}

// The outlines only once the main label was made: without it they were never
// added, and the frame's clean-up has freed them.
void RemoveNodes(ImageLabel* holder) {
    if (!holder->m_Label) return;
    holder->m_Label->removeFromParent();
    for (eng::Label* outline : holder->m_Shadow)
        if (outline) outline->removeFromParent();
}

void RemoveNodes(ImageFont* holder) {
    if (holder->m_Label) holder->m_Label->removeFromParent();
}

// Wraps instead of clamping: 255 stays 255, but 256 becomes 0 and -1 becomes 255. A fade counter
// must therefore stop within 0-255 by itself.
uint8_t LowBits(int opacity) { return static_cast<uint8_t>(opacity & 0xFF); }

// Where outline i (0-3) stands from the main label, as ImageLabel places it.
eng::Point OutlineOffset(int i) { return eng::Point(-1.0f + 2.0f * (i % 2), 1.0f - 2.0f * (i / 2)); }

}  // namespace

// --- every kind ----------------------------------------------------------------

template <class H>
HolderHandle<H>::~HolderHandle() {
    delete m_Holder;
}

template <class H>
void HolderHandle<H>::reset() {
    H* holder = m_Holder;
    if (!holder) return;
    // The handle is emptied before the nodes go, so code reached during the removal already finds
    // it empty. The holder is deleted last because RemoveNodes reads the node pointers from it.
    m_Holder = nullptr;
    RemoveNodes(holder);
    delete holder;
}

template <class H>
void HolderHandle<H>::ResetKeepingNodes() {
    // The holder's node pointers go with it, so a caller that still needs the sprite must fetch it
    // before this call.
    delete m_Holder;
    m_Holder = nullptr;
}

template <class H>
void HolderHandle<H>::take(H* holder) {
    assert((!holder || holder != m_Holder) && "a holder is taken once");
    // Where asserts are compiled out, this keeps a holder given twice: going on would delete it in
    // reset() and then store the dead pointer. Null given to an empty handle also ends here.
    if (holder == m_Holder) return;
    // The new holder was constructed before this point, so for a moment the nodes of both can be
    // on the tree.
    reset();
    m_Holder = holder;
}

// The template's members are defined only in this file, so each kind of holder has to be
// instantiated here. A further kind also needs its own RemoveNodes overload and an extern line in
// the header.
template class HolderHandle<ImageDraw>;
template class HolderHandle<ImageLabel>;
template class HolderHandle<ImageFont>;

// --- sprites ---------------------------------------------------------------------

eng::Sprite* DrawHandle::Sprite() const { return get() ? get()->m_Sprite : nullptr; }

void DrawHandle::RunAction(eng::Action* action) const {
    if (eng::Sprite* sprite = Sprite()) sprite->runAction(action);
}

void DrawHandle::SetOpacity(int opacity) const {
    if (eng::Sprite* sprite = Sprite()) sprite->setOpacity(LowBits(opacity));
}

void DrawHandle::SetColor(const eng::Color3B& color) const {
    if (eng::Sprite* sprite = Sprite()) sprite->setColor(color);
}

void DrawHandle::SetTexture(eng::Texture* texture) const {
    eng::Sprite* sprite = Sprite();
    if (sprite && texture) sprite->setTexture(texture);
}

void DrawHandle::SetScale(float scale) const {
    if (eng::Sprite* sprite = Sprite()) sprite->setScale(scale);
}

void DrawHandle::SetScale(float scaleX, float scaleY) const {
    if (eng::Sprite* sprite = Sprite()) sprite->setScale(scaleX, scaleY);
}

void DrawHandle::SetRotation(float degrees) const {
    if (eng::Sprite* sprite = Sprite()) sprite->setRotation(degrees);
}

void DrawHandle::Pause() const {
    if (eng::Sprite* sprite = Sprite()) sprite->pause();
}

void DrawHandle::Resume() const {
    if (eng::Sprite* sprite = Sprite()) sprite->resume();
}

void DrawHandle::StopActions() const {
    if (eng::Sprite* sprite = Sprite()) sprite->stopAllActions();
}

// --- outlined labels ---------------------------------------------------------------

eng::Label* LabelHandle::Label() const { return get() ? get()->m_Label : nullptr; }

void LabelHandle::SetText(const char* text) const {
    eng::Label* main = Label();
    if (!main) return;
    main->setString(text);
    for (eng::Label* outline : get()->m_Shadow)
        if (outline) outline->setString(text);
}

void LabelHandle::SetOpacity(int opacity) const {
    eng::Label* main = Label();
    if (!main) return;
    const uint8_t alpha = LowBits(opacity);
    main->setOpacity(alpha);
    for (eng::Label* outline : get()->m_Shadow)
        if (outline) outline->setOpacity(alpha);
}

void LabelHandle::SetColor(const eng::Color3B& color) const {
    if (eng::Label* main = Label()) main->setColor(color);
}

void LabelHandle::SetOutlineColor(const eng::Color3B& color) const {
    // The main label is tested although only outlines are coloured: without it, the pointers in
    // m_Shadow may refer to freed labels.
    if (!Label()) return;
    for (eng::Label* outline : get()->m_Shadow)
        if (outline) outline->setColor(color);
}

void LabelHandle::SetScale(float scale) const {
    eng::Label* main = Label();
    if (!main) return;
    main->setScale(scale);
    for (eng::Label* outline : get()->m_Shadow)
        if (outline) outline->setScale(scale);
}

void LabelHandle::RunOnEach(const MakeAction& make) const {
    eng::Label* main = Label();
    if (!main) return;
    // `make` is called anew for each label, since one action object can run on only one node at a
    // time.
    main->runAction(make(main, eng::Point(0, 0)));
    RunOnOutlines(make);
}

void LabelHandle::RunOnOutlines(const MakeAction& make) const {
    if (!Label()) return;
    // Offsets for i = 0 to 3 are (-1, 1), (1, 1), (-1, -1) and (1, -1). If the main label moves to
    // (50, 20), outline 1 should move to (51, 21). A null outline is skipped without shifting the
    // others' offsets.
    for (int i = 0; i < 4; ++i)
        if (eng::Label* outline = get()->m_Shadow[i]) outline->runAction(make(outline, OutlineOffset(i)));
}

// --- bitmap-font labels ---------------------------------------------------------------

eng::BitmapFontLabel* FontHandle::Label() const { return get() ? get()->m_Label : nullptr; }
