#pragma once
#include <cassert>
#include <cstddef>
#include <functional>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace eng {
class Action;
class BitmapFontLabel;
class Label;
class Sprite;
class Texture;
}  // namespace eng

class ImageDraw;
class ImageFont;
class ImageLabel;

// The owning handle of a drawing holder: the field in which an owner keeps
// an ImageDraw, ImageLabel or ImageFont it made with new. `->` reaches the
// holder as the plain pointer did; what every owner used to write by hand
// comes with the handle:
//  - reset() is the removal of an element: it takes the holder's node (an
//    outlined label's main label, then its four outlines) off whatever
//    parent holds it, with the clean-up of its actions, deletes the holder
//    and clears the handle. An empty handle, a holder whose node failed to
//    load and a node already off the tree are all fine;
//  - giving the handle a new holder (`handle = new ImageDraw(...)`) first
//    resets the one it held;
//  - destroying the handle deletes the holder and leaves its nodes to the
//    parent that owns them, as the holder's own destructor does: an owner
//    dying with its scene frees its holders, the scene graph its nodes;
//  - the operations of the kinds below do nothing while the handle is empty
//    or its node failed to load.
// A handle is never copied, only moved: one holder, one owner.
template <class H>
class HolderHandle {
public:
    HolderHandle() = default;
    HolderHandle(std::nullptr_t) {}
    HolderHandle(const HolderHandle&) = delete;
    HolderHandle& operator=(const HolderHandle&) = delete;
    // The holder moves to another handle, which first resets its own.
    HolderHandle(HolderHandle&& other) noexcept : m_Holder(other.m_Holder) { other.m_Holder = nullptr; }
    HolderHandle& operator=(HolderHandle&& other) noexcept {
        if (this != &other) take(other.Leave());
        return *this;
    }
    ~HolderHandle();
    // Takes `holder` (made with new; null empties the handle).
    HolderHandle& operator=(H* holder) {
        take(holder);
        return *this;
    }

    void reset();
    // Deletes the holder and clears the handle, leaving its nodes on their
    // parent; for a caller that takes them off itself (the effects' removal
    // step takes a sprite off the layer it is given).
    void ResetKeepingNodes();

    // The holder, or null: a view the caller does not own, good until the
    // handle is reset or given another holder.
    H* get() const { return m_Holder; }
    H* operator->() const {
        assert(m_Holder && "an empty handle holds no holder");
        return m_Holder;
    }
    explicit operator bool() const { return m_Holder != nullptr; }
    // The handle reads as the holder's pointer wherever one is asked for.
    operator H*() const { return m_Holder; }

    friend bool operator==(const HolderHandle& h, std::nullptr_t) { return h.m_Holder == nullptr; }
    friend bool operator==(std::nullptr_t, const HolderHandle& h) { return h.m_Holder == nullptr; }
    friend bool operator!=(const HolderHandle& h, std::nullptr_t) { return h.m_Holder != nullptr; }
    friend bool operator!=(std::nullptr_t, const HolderHandle& h) { return h.m_Holder != nullptr; }
    friend bool operator==(const HolderHandle& h, const H* holder) { return h.m_Holder == holder; }
    friend bool operator==(const H* holder, const HolderHandle& h) { return h.m_Holder == holder; }
    friend bool operator!=(const HolderHandle& h, const H* holder) { return h.m_Holder != holder; }
    friend bool operator!=(const H* holder, const HolderHandle& h) { return h.m_Holder != holder; }
    friend bool operator==(const HolderHandle& h, H* holder) { return h.m_Holder == holder; }
    friend bool operator==(H* holder, const HolderHandle& h) { return h.m_Holder == holder; }
    friend bool operator!=(const HolderHandle& h, H* holder) { return h.m_Holder != holder; }
    friend bool operator!=(H* holder, const HolderHandle& h) { return h.m_Holder != holder; }

private:
    // Takes `holder` after resetting the one held.
    void take(H* holder);

    // Never defined: a second conversion to an object pointer makes
    // `delete handle` ill-formed, so the holder only goes through the handle.
    struct NotDeletable;
    operator NotDeletable*() const;

    // Clears the handle without touching the holder; for a move.
    H* Leave() {
        H* holder = m_Holder;
        m_Holder = nullptr;
        return holder;
    }

    H* m_Holder = nullptr;
};

extern template class HolderHandle<ImageDraw>;
extern template class HolderHandle<ImageLabel>;
extern template class HolderHandle<ImageFont>;

// A sprite holder's handle.
class DrawHandle : public HolderHandle<ImageDraw> {
public:
    using HolderHandle::HolderHandle;
    using HolderHandle::operator=;

    // The sprite, or null.
    eng::Sprite* Sprite() const;
    // Runs `action` on the sprite; without one, the action is never started
    // (and freed with the frame's other unused objects).
    void RunAction(eng::Action* action) const;
    // The low 8 bits of `opacity`.
    void SetOpacity(int opacity) const;
    void SetColor(const eng::Color3B& color) const;
    // A null texture (an empty slot of the texture cache) keeps the picture shown.
    void SetTexture(eng::Texture* texture) const;
    void SetScale(float scale) const;
    void SetScale(float scaleX, float scaleY) const;
    // Degrees, clockwise.
    void SetRotation(float degrees) const;
    // Holds and continues the sprite's actions; stops them for good.
    void Pause() const;
    void Resume() const;
    void StopActions() const;
};

// An outlined label's handle. Text, opacity, scale and actions go to all
// five labels; a colour to the main label only, so the outlines stay black.
// A label whose main label failed to load shows nothing and gets nothing.
class LabelHandle : public HolderHandle<ImageLabel> {
public:
    using HolderHandle::HolderHandle;
    using HolderHandle::operator=;

    // The main label, or null.
    eng::Label* Label() const;
    void SetText(const char* text) const;
    // The low 8 bits of `opacity`.
    void SetOpacity(int opacity) const;
    void SetColor(const eng::Color3B& color) const;
    // The four outlines' colour (black as made).
    void SetOutlineColor(const eng::Color3B& color) const;
    void SetScale(float scale) const;

    // Makes the action of one label: `offset` is where that label stands
    // from the main label, (0, 0) for the main label itself, one point off
    // diagonally for an outline, so that moves keep the outline round the text.
    using MakeAction = std::function<eng::Action*(eng::Label* label, eng::Point offset)>;
    // Runs an action of its own on the main label, then on outlines 0 to 3.
    void RunOnEach(const MakeAction& make) const;
    // The same on the four outlines alone.
    void RunOnOutlines(const MakeAction& make) const;
};

// A bitmap-font holder's handle.
class FontHandle : public HolderHandle<ImageFont> {
public:
    using HolderHandle::HolderHandle;
    using HolderHandle::operator=;

    // The label, or null.
    eng::BitmapFontLabel* Label() const;
};
