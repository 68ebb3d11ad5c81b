/*
 * Tests touches against button sprites and gives a press its sound and growth. No state is kept
 * here: Press writes the id into the caller's touchButton, and Released only compares it, so
 * clearing it is up to the caller.
 */
#include "game/ui/ButtonPress.h"

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSound.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/HolderHandle.h"

bool ButtonPress::Hit(const DrawHandle& button, eng::Point p) {
    const eng::Sprite* sprite = button.Sprite();
    return sprite && sprite->getBoundingBox().containsPoint(p);
}

bool ButtonPress::IsEnabled(const DrawHandle& button) {
    const eng::Sprite* sprite = button.Sprite();
    return sprite && sprite->getOpacity() == 255;
}

bool ButtonPress::Press(const DrawHandle& button, eng::Point p, int id, int& touchButton, bool needsEnabled) {
    if (!Hit(button, p)) return false;
    if (needsEnabled && !IsEnabled(button)) return false;
    GameSound::PlayEffect("button1.wav");
    touchButton = id;
    eng::Sprite* sprite = button.Sprite();
    // Hit has already shown that the sprite exists. The factor applies to the current scale, so 1
    // becomes 1.1 and a second press before the shrink gives 1.21.
    sprite->setScale(sprite->getScaleX() * 1.1f, sprite->getScaleY() * 1.1f);
    return true;
}

// The recipe is made only for a button shown, as every recipe call replaces
// the action the recipes keep.
void ButtonPress::ScaleBack(const DrawHandle& button) {
    if (button.Sprite()) button.RunAction(AnimationManager::get_instance()->ScaleBtoS(0.2f, 1.0f));
}

bool ButtonPress::Released(const DrawHandle& button, eng::Point p, int id, int touchButton) {
    return touchButton == id && Hit(button, p);
}
