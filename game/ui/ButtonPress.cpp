#include "game/ui/ButtonPress.h"

#include "game/app/GameSound.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"

bool ButtonPress::Hit(const ImageDraw* button, eng::Point p) {
    if (!button || !button->m_Sprite) return false;
    return button->m_Sprite->getBoundingBox().containsPoint(p);
}

bool ButtonPress::IsEnabled(const ImageDraw* button) {
    return button && button->m_Sprite && button->m_Sprite->getOpacity() == 255;
}

bool ButtonPress::Press(ImageDraw* button, eng::Point p, int id, int& touchButton, bool needsEnabled) {
    if (!Hit(button, p)) return false;
    if (needsEnabled && !IsEnabled(button)) return false;
    GameSound::PlayEffect("button1.wav");
    touchButton = id;
    eng::Sprite* sprite = button->m_Sprite;
    sprite->setScale(sprite->getScaleX() * 1.1f, sprite->getScaleY() * 1.1f);
    return true;
}

void ButtonPress::ScaleBack(ImageDraw* button) {
    if (!button || !button->m_Sprite) return;
    button->m_Sprite->runAction(AnimationManager::get_instance()->ScaleBtoS(0.2f, 1.0f));
}

bool ButtonPress::Released(const ImageDraw* button, eng::Point p, int id, int touchButton) {
    return touchButton == id && Hit(button, p);
}
