// The commander info panel of CommonInterface, inside the commander select
// popup: the selected commander's name and level, five stats with the
// values of its next level, and one button that levels it up or unlocks it
// for gold. Also the commander's description card, and the upgrade itself
// when that button is released: the price check, the stored level and gold,
// the achievements, the player's code sent to the game service and the
// notices of the battlefield features that the sum of all commander levels
// unlocks. The title's input runs the button tests (MainSceneInput.cpp).
#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/app/GameSharing.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/data/UnitInfo.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/MainScene.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"

using eng::Point;

namespace {

constexpr int kKinds = 8;

// The word each commander kind uses in its file names, by kind index.
const char* const kKindWords[kKinds] = {"rifle", "swat", "sniper", "scout", "ranger", "medic", "fire", "hitman"};
// The description cards' language endings, by language index.
const char* const kCardLanguages[3] = {"kr", "en", "jp"};
// The row of each kind's name in LabelInfo, by kind index.
constexpr int kNameRows[kKinds] = {0, 1, 2, 3, 4, 5, 29, 30};

// Gold to unlock kind index 1-7; the first kind is never locked.
constexpr int kUnlockPrice[kKinds] = {0, 500, 1000, 2000, 5000, 10000, 100000, 500000};

// The name's colour, and the colour of an unlocked portrait.
const eng::Color3B kNameColour(0, 255, 228);
const eng::Color3B kPortraitColour(255, 255, 255);

constexpr int kLabelSize = 14;

// A commander level that unlocks its achievement (16 + kind).
constexpr int kAchievementLevel = 30;
// Every commander unlocked.
constexpr int kAchievementAllUnlocked = 16;

// The battlefield feature a level-up announces when it brings the sum of the
// commander levels to exactly this total.
struct FeatureNotice {
    int total;
    int message;  // e_PopupMessage
};
constexpr FeatureNotice kFeatureNotices[] = {
    {5, PM_FIELD_WIDENED}, {10, PM_MUD},       {20, PM_CONTAMINATION}, {30, PM_CLOUDY},
    {40, PM_FIRE_TRAP},    {50, PM_FIELD_WIDER}, {60, PM_WINDY},       {70, PM_FIELD_WIDEST},
};

bool ValidKind(int k) { return k >= 0 && k < kKinds; }

// The panel's texts for kind index k at stored level `level` (0 = locked).
struct InfoTexts {
    char name[96];
    char hp[48];
    char attack[48];
    char speed[24];
    char allies[48];
    char rescues[48];
};

void ComposeInfo(int k, int level, int lang, InfoTexts& t) {
    const info_CommanderUnit& row = i_commanderinfo[k];
    std::snprintf(t.name, sizeof t.name, "Lv%d %s", level, LabelInfo[kNameRows[k] * kLabelLanguages + lang]);
    std::snprintf(t.speed, sizeof t.speed, "%d", static_cast<int>(row.speed));
    if (level == 0) {
        std::snprintf(t.hp, sizeof t.hp, "%d (Next %d)", 0, row.hp);
        std::snprintf(t.attack, sizeof t.attack, "%d (Next %d)", 0, row.attack);
        std::snprintf(t.allies, sizeof t.allies, "%d (Next %d)", 0, 3);
        std::snprintf(t.rescues, sizeof t.rescues, "%d (Next %d)", 0, 0);
        return;
    }
    std::snprintf(t.hp, sizeof t.hp, "%d (Next %d)", row.hp + (row.hp / 10) * (level - 1),
                  row.hp + (row.hp / 10) * level);
    std::snprintf(t.attack, sizeof t.attack, "%d (Next %d)", row.attack + (row.attack / 10) * (level - 1),
                  row.attack + (row.attack / 10) * level);
    std::snprintf(t.allies, sizeof t.allies, "%d (Next %d)", (level - 1) / 2 + 3, level / 2 + 3);
    std::snprintf(t.rescues, sizeof t.rescues, "%d (Next %d)", std::min(level / 5, 5), std::min((level + 1) / 5, 5));
}

}  // namespace

int CommonInterface::UpgradePrice(int k, int level) {
    assert(ValidKind(k) && "a kind index is 0-7");
    if (level > 0) return level * (level + 1) * 100;
    return ValidKind(k) ? kUnlockPrice[k] : 0;
}

int CommonInterface::FeatureNoticeMessage(int totalLevel) {
    for (const FeatureNotice& n : kFeatureNotices)
        if (n.total == totalLevel) return n.message;
    return -1;
}

void CommonInterface::CreateCommanderInfo(int k) {
    assert(ValidKind(k) && "a kind index is 0-7");
    eng::Sprite* bg = m_SelectBg.Sprite();
    if (!ValidKind(k) || !bg) return;
    const int level = m_DataManager->CLVLoad(k);
    const int lang = DeviceWH::WhatLang();
    const Point mid(0.5f, 0.5f);
    const Point left(0, 0.5f);
    InfoTexts texts;
    ComposeInfo(k, level, lang, texts);

    const bool firstBuild = !m_InfoPanel;
    if (firstBuild) {
        m_InfoPanel = new ImageDraw(bg, "cmd_info.png", Point(0, 0), 255, Point(17, 60), 101);
    } else {
        // The button is rebuilt on every refresh, so it is back at scale 1.
        m_UpgradePrice.reset();
        m_UpgradeButton.reset();
    }

    m_UpgradeButton = new ImageDraw(bg, level > 0 ? "button_lvup.png" : "button_unlock.png", mid, 255,
                                    Point(370, 101), 101);
    if (eng::Sprite* button = m_UpgradeButton.Sprite()) {
        char price[32];
        std::snprintf(price, sizeof price, "%dG", UpgradePrice(k, level));
        m_UpgradePrice = new ImageLabel(button, price, FontPath[LANG_ENGLISH], kLabelSize, mid,
                                        255, Point(60, 8), 103);
    }

    if (firstBuild) {
        m_InfoName = new ImageLabel(bg, texts.name, FontPath[lang], kLabelSize, left, 255, Point(25, 143), 103);
        m_InfoName.SetColor(kNameColour);
        const char* english = FontPath[LANG_ENGLISH];
        m_InfoHp = new ImageLabel(bg, texts.hp, english, kLabelSize, left, 255, Point(86, 127), 103);
        m_InfoAttack = new ImageLabel(bg, texts.attack, english, kLabelSize, left, 255, Point(86, 112), 103);
        m_InfoSpeed = new ImageLabel(bg, texts.speed, english, kLabelSize, left, 255, Point(86, 98), 103);
        m_InfoAllies = new ImageLabel(bg, texts.allies, english, kLabelSize, left, 255, Point(86, 83), 103);
        m_InfoRescues = new ImageLabel(bg, texts.rescues, english, kLabelSize, left, 255, Point(168, 69), 103);
        return;
    }

    // A commander just unlocked or levelled shows its new state on its
    // portrait too.
    if (level > 0) {
        m_CmdPortrait[k].SetColor(kPortraitColour);
        char lv[32];
        std::snprintf(lv, sizeof lv, "Lv.%d", level);
        m_CmdLevel[k].SetText(lv);
        m_CmdLevel[k].SetOpacity(255);
    }
    m_InfoName.SetText(texts.name);
    m_InfoHp.SetText(texts.hp);
    m_InfoAttack.SetText(texts.attack);
    m_InfoSpeed.SetText(texts.speed);
    m_InfoAllies.SetText(texts.allies);
    m_InfoRescues.SetText(texts.rescues);
}

void CommonInterface::CreateCommanderTextInfo(int k) {
    assert(ValidKind(k) && "a kind index is 0-7");
    eng::Sprite* bg = m_SelectBg.Sprite();
    if (!ValidKind(k) || !bg) return;
    char file[32];
    std::snprintf(file, sizeof file, "cmd_%s_%s.png", kKindWords[k], kCardLanguages[DeviceWH::WhatLang()]);
    m_InfoCard = new ImageDraw(bg, file, Point(0, 0), 255, Point(17, 152), 111);
    m_InfoDoneButton = new ImageDraw(bg, "button_infodone.png", Point(1, 1), 255, Point(443, 288), 111);
}

void CommonInterface::UpgradeCommander(MainScene* title) {
    assert(title && "the upgrade answers on the title");
    const int kind = m_WhoSelect;
    const int s = kind - 1;
    assert(ValidKind(s) && "m_WhoSelect is a kind 1-8");
    if (!title || !ValidKind(s)) return;
    const int level = m_DataManager->CLVLoad(s);
    const int price = UpgradePrice(s, level);
    const int gold = m_DataManager->GLoad();
    // Equal gold is enough.
    if (gold < price) {
        title->OpenMessage(PS_NO_GOLD, PM_NOT_ENOUGH_GOLD);
        return;
    }

    // The new level, the gold spent and an unlock's rest timer commit
    // together.
    eng::StoreStep step;
    const int newLevel = level + 1;
    m_DataManager->CLVSave(s, newLevel);
    CreateCommanderInfo(s);
    m_DataManager->GSave(gold - price);
    char counter[32];
    std::snprintf(counter, sizeof counter, "%d G", m_DataManager->GLoad());
    title->m_GoldLabel.SetText(counter);

    if (level == 0) {
        // Its first best-condition charge comes when this rest has run out.
        m_DataManager->CBestSave(s);
        bool anyLocked = false;
        for (int k = 0; k < kKinds; ++k)
            if (m_DataManager->CLVLoad(k) == 0) anyLocked = true;
        if (!anyLocked) GameSharing::UnlockAchivement(kAchievementAllUnlocked);
        SetStartButtons(s);
        // The card the locked portrait opened closes.
        DeleteCommanderTextInfo();
        return;
    }

    if (newLevel == kAchievementLevel) GameSharing::UnlockAchivement(16 + kind);
    // The commander that stands for the player; at a tie with the new level
    // it is the one just raised.
    int best = BestCommanderScan();
    if (m_DataManager->CLVLoad(best) == newLevel) best = s;
    GameSharing::SubmitInfo(CharacterInfo(best), 0);
    const int notice = FeatureNoticeMessage(TotalCommanderLevel());
    if (notice >= 0) title->OpenMessage(PS_FEATURE_NOTICE, notice);
}
