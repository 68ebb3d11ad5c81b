#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Sprite.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/data/QuestData.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/game/scenes/battle/BattleFixture.h"

namespace battletest {

// The art of the pause popup, the result screen and the review request, at
// the sizes these tests lay them out with.
inline const TestImage kOverlayImages[] = {
    {"title_pause.png", 200, 40},    {"button_resume.png", 100, 40}, {"button_quit.png", 100, 40},
    {"list_friend.png", 420, 36},    {"title_result.png", 200, 40},  {"highscore.png", 60, 30},
    {"highscorew.png", 60, 30},      {"button_ok.png", 100, 40},     {"button_share.png", 134, 40},
    {"icon_share.png", 30, 16},      {"button_continue.png", 120, 44}, {"yesno_background.png", 324, 164},
    {"button_yes.png", 100, 40},     {"button_no.png", 100, 40},
};

// A battle on the screen with input on (0.5 s after its set-up), still in
// its ready state, with the overlays' art in the asset root. The language,
// the quests and the store's values a test changes are its own; the quests
// go back to empty afterwards.
class BattleInput : public BattleFixture {
protected:
    BattleInput() {
        writeMaps();
        for (const TestImage& i : kOverlayImages) engine().writePng(i.name, i.width, i.height);
        eng::DeviceLanguage::setCurrent("en");
    }
    ~BattleInput() override {
        eng::DeviceLanguage::setCurrent("en");
    }

    // The battle started and input back on; the ready state. Unless a test
    // set them, the quests are three kill quests just begun.
    void startWithInput() {
        for (int s = 0; s < kQuestSlots; ++s)
            if (quest_data[s].kind == 0) quest_data[s] = {8, QuestGoal(8, s), 0};
        startBattle();
        engine().step(30);
        ASSERT_TRUE(input()->isEnabled());
        ASSERT_EQ(battle()->m_GameState, GAME_READY);
    }

    // A touch from `down` to `up` (window points), one frame each.
    void touch(eng::Point down, eng::Point up) {
        engine().touchDown(down);
        engine().step();
        engine().touchUp(up);
        engine().step();
    }
    void tap(eng::Point p) { touch(p, p); }

    // A point given in a 460 x 300 table's own coordinates, as a window point
    // (the table is centred on the 568 x 320 window).
    static eng::Point fromTable(eng::Point p) { return p + eng::Point(284 - 230, 160 - 150); }
    // The same for the 324 x 164 message popup.
    static eng::Point fromMessage(eng::Point p) { return p + eng::Point(284 - 162, 160 - 82); }
    // The window point at the middle of a table's button.
    static eng::Point onTableButton(const ImageDraw* b) { return fromTable(middleOf(b)); }
    static eng::Point onMessageButton(const ImageDraw* b) { return fromMessage(middleOf(b)); }
    static eng::Point middleOf(const ImageDraw* b) {
        const eng::Rect box = b->m_Sprite->getBoundingBox();
        return eng::Point(box.getMidX(), box.getMidY());
    }
    // A point on no button of any screen (the window's lower middle, under
    // the tables' buttons, and far from the pause button).
    static eng::Point nowhere() { return eng::Point(284, 2); }

    // The pause as its button gives it: play first (one touch-up), then the
    // pause button.
    void pauseByButton() {
        if (battle()->m_GameState == GAME_READY) tap(nowhere());
        const eng::Rect box = hud()->m_PauseButton->m_Sprite->getBoundingBox();
        tap(eng::Point(box.getMidX(), box.getMidY()));
    }

    // The result screen as the game over shows it: built, the scene in its
    // result state (or the review state while the counter reads 5, which
    // then becomes 6), input off for 2.0 s, then input back.
    void gameOver() {
        hud()->CreateResult();
        InGameScene* layer = battle();
        layer->m_GameState = GAME_RESULT;
        DataManager* data = DataManager::get_instance();
        if (data->ReviewLoad() == 5) {
            layer->m_GameState = GAME_REVIEW;
            data->ReviewSave(6);
        }
        input()->setEnabled(false);
        layer->m_MapImage->m_Sprite->runAction(eng::Sequence::create(
            {eng::DelayTime::create(2.0f), eng::CallFunc::create(layer, &InGameScene::GameStartTouchEnable)}));
    }
    // gameOver and the 2.0 s until input comes back.
    void gameOverAndWait() {
        gameOver();
        engine().step(120);
        ASSERT_TRUE(input()->isEnabled());
    }

    static std::vector<std::string> textsOf(const ImageLabel* l) {
        std::vector<std::string> out{l->m_Label->getString()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->getString());
        return out;
    }
    static std::vector<int> opacitiesOf(const ImageLabel* l) {
        std::vector<int> out{l->m_Label->getOpacity()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->getOpacity());
        return out;
    }
    static eng::Color3B colourOf(const ImageLabel* l) { return l->m_Label->getColor(); }
};

}  // namespace battletest
