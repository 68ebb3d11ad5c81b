// The title's way into a battle: the loading screen with its tip, the
// best-condition roll and the hand-over to the battle screen.
#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/scenes/battle/GameLayerManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/MainScene.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

using eng::Point;

namespace {

// The fourteen loading tips are rows 15-28 of LabelInfo.
constexpr int kFirstTipRow = 15;
constexpr int kTips = 14;

constexpr float kLoadingSec = 2.0f;

// The best-condition bonus by the draw r (0-99): the last r of each band
// and its kind.
struct Band {
    int last;
    int kind;
};
constexpr Band kBands[] = {{29, 1}, {44, 2}, {59, 3}, {60, 4}, {62, 5}, {65, 6},
                           {70, 7}, {76, 8}, {83, 9}, {93, 10}, {96, 11}, {99, 12}};

int BestConditionBand(int r) {
    for (const Band& b : kBands)
        if (r <= b.last) return b.kind;
    return 0;
}

}  // namespace

void MainScene::StartLoading() {
    // 1. Input stays off until the battle turns it on.
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    // 2.
    const Point wh = DeviceWH::WH();
    const Point mid(0.5f, 0.5f);
    m_LoadingImage = new ImageDraw(this, "loading.png", mid, 255, Point(wh.x / 2, wh.y / 2), 1000);
    // 3. The first of the start's two draws.
    const int lang = DeviceWH::WhatLang();
    const int tipRow = eng::rand() % kTips + kFirstTipRow;
    m_LoadingTip = new ImageLabel(this, LabelInfo[tipRow * kLabelLanguages + lang], FontPath[lang], 17, mid, 255,
                                  Point(wh.x / 2, wh.y / 2 - 100), 1001);
    // 4.
    SequenceNode(m_LoadingImage)
        ->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kLoadingSec), eng::CallFunc::create(this, &MainScene::GotoInGameScene)}));
    // 5. The chosen commander rests 2 hours from now.
    m_DataManager->CBestSave(m_WhoSelect - 1);
    // 6. The select popup's start buttons set m_WaveSelect just before.
    // 7. The second draw.
    SetBestCondition();
}

void MainScene::SetBestCondition() {
    // 1. Drawn also when no bonus follows.
    const int r = eng::rand() % 100;
    // 2.
    d_bestconditionKind = 0;
    // 3. The charge is spent by the battle, not here.
    if (m_DataManager->CBestBattleLoad(m_WhoSelect - 1) > 0) d_bestconditionKind = BestConditionBand(r);
}

void MainScene::GotoInGameScene() {
    // 1. The battle's HUD makes a new builder.
    CommonInterface::releaseinstance();
    m_CommonInterface = nullptr;
    // 2.
    Deinit();
    // 3 and 4.
    eng::Director::getInstance()->replaceScene(GameLayerManager::createScene());
}
