/*
 * Detaches the nodes before deleting the holder, because its destructor leaves them on the parent.
 * The pointer comes in by reference and is nulled at the end, so a second call returns at once.
 */
#include "game/ui/RemoveHolder.h"

#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "game/ui/ImageLabel.h"

void RemoveHolder(ImageDraw*& holder) {
    if (!holder) return;
    if (holder->m_Sprite) holder->m_Sprite->removeFromParent();
    delete holder;
    holder = nullptr;
}

void RemoveHolder(ImageLabel*& holder) {
    if (!holder) return;
    if (holder->m_Label) holder->m_Label->removeFromParent();
    for (eng::Label* outline : holder->m_Shadow)
        if (outline) outline->removeFromParent();
    delete holder;
    holder = nullptr;
}

void RemoveHolder(ImageFont*& holder) {
    if (!holder) return;
    if (holder->m_Label) holder->m_Label->removeFromParent();
    delete holder;
    holder = nullptr;
}
