// The first battle's tutorial inside the battle scene: its hints and the
// checks its frames make. The checks of the steps the frame loop moves on
// (the commander passing the waiting soldier, the rescue, the soldier
// joining, the enemy landing), with the tutorial's units, its stops of the
// frame loop and its checkpoints, come with the tutorial.
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

void InGameScene::TutorialFunc(int step) {
    if (m_Interface) m_Interface->CreateControllTutorial(step);
}

void InGameScene::TutorialCheck() {}

// The tutorial's touch steps (the swipes right and down, the two taps) come
// with the tutorial flow.
void InGameScene::TutorialTouch(eng::Point, eng::Point, float, float) {}
