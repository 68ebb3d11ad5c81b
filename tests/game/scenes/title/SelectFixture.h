#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/GameLayerManager.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/game/scenes/title/TitleFixture.h"

namespace titletest {

// Window points of the commander select popup on a 568 x 320 window: its
// 460 x 300 table is centred, so popup point q lies at q + (54, 10).
inline eng::Point InSelect(float x, float y) { return eng::Point(x + 54, y + 10); }

inline const eng::Point kTitleStart(284, 90);
// Portrait i (50 x 60 here) stands on (40 + 55 i, 160) in the popup.
inline eng::Point PortraitAt(int i) { return InSelect(40 + 55 * i, 190); }
inline const eng::Point kSelectBack = InSelect(55, 27);
inline const eng::Point kStart1 = InSelect(405, 27);
inline const eng::Point kStart10 = InSelect(300, 27);
inline const eng::Point kStart20 = InSelect(195, 27);
inline const eng::Point kCardDone = InSelect(408, 274);
// Inside the table, on none of its buttons or portraits.
inline const eng::Point kSelectEmpty = InSelect(230, 130);

// The friend popup lies on the same table: play alone (130 x 40 here) on
// (372, 20), back on (5, 5), and slot i's pick button (80 x 30) on
// (387, 215 - 42 i).
inline const eng::Point kFriendAlone = InSelect(372, 40);
inline const eng::Point kFriendBack = InSelect(55, 27);
inline eng::Point FriendSlotAt(int i) { return InSelect(387, 215 - 42 * i); }

// The title fixture with the art of the commander select popup and of the
// loading screen. Battle singletons a test's battle start leaves alive are
// released afterwards, the units and effects first.
class SelectFixture : public TitleFixture {
protected:
    DataManager* data = DataManager::get_instance();

    SelectFixture() {
        const TestImage images[] = {
            {"title_commander.png", 220, 36}, {"cmd_bottom.png", 52, 14},      {"cmd_condition.png", 26, 14},
            {"tuto_arrow2.png", 40, 50},      {"button_start.png", 100, 44},   {"button_start10wave.png", 100, 44},
            {"button_start20wave.png", 100, 44}, {"button_lvup.png", 120, 50}, {"button_unlock.png", 120, 50},
            {"button_infodone.png", 70, 28},  {"loading.png", 568, 426},     {"cmd_info.png", 290, 95},
            // The friend popup that a start brings once a commander is above level 1.
            {"title_friend.png", 200, 36},    {"list_friend.png", 420, 36},   {"list_friendtime.png", 420, 36},
            {"button_friend.png", 80, 30},    {"button_friendtime.png", 80, 30}, {"button_alone.png", 130, 40},
        };
        for (const TestImage& i : images) engine().writePng(i.name, i.width, i.height);
        char name[64];
        for (const char* kind : kPortraitKinds)
            for (const char* lang : {"kr", "en", "jp"}) {
                std::snprintf(name, sizeof name, "cmd_%s_%s.png", kind, lang);
                engine().writePng(name, 426, 136);
            }
    }
    // A battle a start brought is left as the scene leaves it.
    ~SelectFixture() override { InGameScene::LeaveBattle(runningBattle()); }

    // A later title with input back (the store set up before).
    MainScene* startWithInput() {
        MainScene* title = startLaterTitle();
        engine().step(30);
        return title;
    }
    // The title's start button, then the popup's pop-in.
    void openSelect() {
        tap(kTitleStart);
        engine().step(24);
    }
};

}  // namespace titletest
