// The result screen of a lost battle and the books of the battle's end: the
// commander-game quests, the gold for the score, the high score, the
// finished quests paid and replaced, the review counter and the review
// request, and the continue with its price.
//
// From the moment the screen is built the score stops counting (kills of
// units still dying on the field add nothing), so a continue takes back
// exactly the gold the screen paid for it.
#include <cmath>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/app/GameSound.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

// The screen's layout, in the 460 x 300 table's own coordinates.
constexpr int kTableZ = 30;
constexpr int kCaptionZ = 3;
constexpr int kFlashZ = 4;
constexpr int kButtonZ = 11;
constexpr int kRowZ = 31;
constexpr int kRowTextZ = 32;
constexpr int kRewardZ = 33;
constexpr int kCaptionFontSize = 18;
constexpr int kQuestFontSize = 16;
constexpr int kPriceFontSize = 16;
constexpr float kFirstRowY = 157;
constexpr float kRowStep = 40;
// A finished quest's texts.
constexpr eng::Color3B kDone(255, 90, 90);

// The review counter: finished quests seen count up to the request at 5.
constexpr int kReviewDue = 5;
// The gold share of the score.
constexpr int kScorePerGold = 10;

float RowY(int slot) { return kFirstRowY - kRowStep * static_cast<float>(slot); }

ImageLabel* Caption(eng::Node* parent, const char* text, Point anchor, Point position) {
    return new ImageLabel(parent, text, FontPath[LANG_ENGLISH], kCaptionFontSize, anchor, 255, position, kCaptionZ);
}

// Wait 0.3 s, fade out in 0.7 s, then `between` (may be null), then fade in
// in 0.7 s: a finished quest's row going and coming back.
eng::Action* RowSwap(eng::FiniteTimeAction* between1, eng::FiniteTimeAction* between2) {
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(0.3f), eng::FadeOut::create(0.7f)};
    if (between1) steps.push_back(between1);
    if (between2) steps.push_back(between2);
    steps.push_back(eng::FadeIn::create(0.7f));
    return eng::Sequence::createWithVector(steps);
}

eng::Action* PlainRowSwap(eng::Label*, Point) { return RowSwap(nullptr, nullptr); }

}  // namespace

void InGameInterface::CreateResult() {
    if (m_ReportListener) m_ReportListener(Report::Result, 0);
    m_ResultShown = true;
    DataManager* data = DataManager::get_instance();
    const int lang = DeviceWH::WhatLang();
    const int gold = m_Score / kScorePerGold;
    char text[48];

    // 1. A game with this commander kind (no cap at the goal).
    QuestCountBattleEnd(m_WhoSelect);
    // The books below commit together; with finished quests, only once the
    // last of them is paid.
    eng::StoreStep books;
    m_ResultPayoutsDue = 0;
    for (const g_QuestData& q : quest_data)
        if (q.progress >= q.goal) ++m_ResultPayoutsDue;
    if (m_ResultPayoutsDue > 0) m_ResultPayoutStep = std::make_unique<eng::StoreStep>();
    // 2.
    GameSound::PlayEffect("win.wav");

    // 3.
    m_ResultTable = new ImageDraw(this, "table_background.png", Point(0.5f, 0.5f), 255,
                                  PopupGeometry::Centre(), kTableZ);
    eng::Node* table = TableNode(m_ResultTable);
    m_ResultTitle = new ImageDraw(table, "title_result.png", Point(0.5f, 0.5f), 255, Point(230, 264), kButtonZ);
    m_ResultWaveCaption = Caption(table, "The FINAL WAVE", Point(1, 0.5f), Point(210, 228));
    m_ResultWaveCaption.SetColor(eng::Color3B(0, 228, 255));
    std::snprintf(text, sizeof text, "%d", m_CountFunc ? m_CountFunc->m_Wave : 0);
    m_ResultWaveValue = Caption(table, text, Point(0, 0.5f), Point(250, 228));
    m_ResultWaveValue.SetColor(eng::Color3B(0, 228, 255));
    m_ResultRewardCaption = Caption(table, "REWARDS", Point(1, 0.5f), Point(210, 208));
    m_ResultRewardCaption.SetColor(eng::Color3B(255, 125, 18));
    m_ResultScoreCaption = Caption(table, "SCORE", Point(1, 0.5f), Point(210, 188));
    m_ResultScoreCaption.SetColor(eng::Color3B(255, 125, 18));
    std::snprintf(text, sizeof text, "%d G", gold);
    m_ResultRewardValue = Caption(table, text, Point(0, 0.5f), Point(250, 208));

    // 4. The gold share of the score.
    data->GSave(data->GLoad() + gold);

    // 5. The badge only for a score strictly above the stored best.
    if (data->HighScoreLoad() < m_Score) {
        m_ResultHighScoreFlash = new ImageDraw(table, "highscorew.png", Point(0.5f, 0.5f), 0, Point(80, 189), kFlashZ);
        m_ResultHighScoreBadge = new ImageDraw(table, "highscore.png", Point(0.5f, 0.5f), 0, Point(80, 189), kCaptionZ);
        m_ResultHighScoreFlash.RunAction(eng::Sequence::create(
            {eng::DelayTime::create(0.3f), eng::FadeIn::create(0.6f), eng::FadeOut::create(0.5f)}));
        m_ResultHighScoreBadge.RunAction(
            eng::Sequence::create({eng::DelayTime::create(0.3f), eng::FadeIn::create(0.6f)}));
    }
    data->HighScoreSave(m_Score);

    // 6.
    std::snprintf(text, sizeof text, "%d", m_Score);
    m_ResultScoreValue = Caption(table, text, Point(0, 0.5f), Point(250, 188));

    // 7. The quests; each finished one is paid and replaced 1.0 s from now,
    // while its row is faded out.
    for (int i = 0; i < kQuestSlots; ++i) {
        const g_QuestData& q = quest_data[i];
        const float y = RowY(i);
        m_ResultQuestRow[i] = new ImageDraw(table, "list_friend.png", Point(0.5f, 0.5f), 255, Point(230, y), kRowZ);
        m_ResultQuestText[i] = new ImageLabel(table, QuestText(i, q.kind), FontPath[lang], kQuestFontSize,
                                              Point(0, 0.5f), 255, Point(30, y), kRowTextZ);
        const bool done = q.progress >= q.goal;
        if (done) {
            std::snprintf(text, sizeof text, "Done");
            if (data->ReviewLoad() <= kReviewDue - 1) data->ReviewSave(data->ReviewLoad() + 1);
        } else {
            std::snprintf(text, sizeof text, "%d/%d", q.progress, q.goal);
        }
        m_ResultQuestProgress[i] = new ImageLabel(table, text, FontPath[lang], kQuestFontSize, Point(1, 0.5f), 255,
                                                  Point(425, y), kRowTextZ);
        if (done) {
            m_ResultQuestText[i].SetColor(kDone);
            m_ResultQuestProgress[i].SetColor(kDone);
            // The payout rides on the quest text; without that label (its
            // font did not load) on the table, so the quest is paid anyway.
            eng::Label* questText = m_ResultQuestText[i].Label();
            eng::Node* payer = questText ? static_cast<eng::Node*>(questText) : table;
            payer->runAction(RowSwap(eng::CallFunc::create(this, &InGameInterface::RefleshQuest, i),
                                     eng::CallFunc::create(this, &InGameInterface::RewardAnimation, i)));
            m_ResultQuestText[i].RunOnOutlines(PlainRowSwap);
            m_ResultQuestProgress[i].RunOnEach(PlainRowSwap);
        }
        data->QuestSave(i);
    }

    // 8.
    m_ResultOkButton = new ImageDraw(table, "button_ok.png", Point(1, 0), 255, Point(455, 5), kButtonZ);
    m_ResultShareButton = new ImageDraw(table, "button_share.png", Point(0, 0), 255, Point(5, 5), kButtonZ);
    if (data->ShareLoad() && m_ResultShareButton.Sprite())
        m_ResultShareIcon = new ImageDraw(m_ResultShareButton.Sprite(), "icon_share.png", Point(0.5f, 0), 255,
                                          Point(67, 0), kButtonZ);

    // 9. Equal bucks are enough.
    const int price = static_cast<int>(std::pow(2.0, static_cast<double>(d_ContinueBuckCost)));
    m_ResultContinueButton = new ImageDraw(table, "button_continue.png", Point(0.5f, 0), 255, Point(230, 1), kButtonZ);
    eng::Node* continueNode = TableNode(m_ResultContinueButton);
    std::snprintf(text, sizeof text, "%d", price);
    m_ResultContinueCost = new ImageLabel(continueNode, text, FontPath[LANG_ENGLISH], kPriceFontSize, Point(0, 0),
                                          255, Point(40, 0), kButtonZ);
    if (price > data->CLoad()) {
        m_ResultContinueButton.SetOpacity(100);
        m_ResultContinueCost.SetOpacity(100);
    }

    // 10. The pop-in: everything on the table grows with it.
    m_ResultTable.SetScale(0.0f);
    m_ResultTable.RunAction(m_AnimationManager->ScaleBounce(0.4f, 1.0f));

    // 11. The review request over the screen.
    if (data->ReviewLoad() == kReviewDue && m_CommonInterface) m_CommonInterface->CreatePopup(this, PM_RATE_GAME);
}

void InGameInterface::RefleshQuest(int slot) {
    if (slot < 0 || slot >= kQuestSlots) return;
    // 1. A new kind with progress 0, stored at once; its goal is set at once
    // too, so a continue judges the new quest by its own goal.
    DataManager::get_instance()->QuestSetting(slot);
    g_QuestData& q = quest_data[slot];
    q.goal = QuestGoal(q.kind, slot);
    // 2.-4.
    m_ResultQuestText[slot].SetText(QuestText(slot, q.kind));
    m_ResultQuestProgress[slot].SetText("NEW");
    m_ResultQuestText[slot].SetColor(eng::Color3B(255, 221, 44));
    m_ResultQuestProgress[slot].SetColor(eng::Color3B(255, 221, 44));
}

void InGameInterface::RewardAnimation(int slot) {
    if (slot < 0 || slot >= kQuestSlots) return;
    // 1.
    const int reward = QuestReward(slot);
    // 2. It rises from the right end of the row and stays, invisible.
    char text[32];
    std::snprintf(text, sizeof text, "%d G", reward);
    m_ResultQuestReward[slot].reset();
    m_ResultQuestReward[slot] = new ImageLabel(TableNode(m_ResultTable), text, FontPath[DeviceWH::WhatLang()],
                                               kQuestFontSize, Point(1, 0.5f), 255, Point(425, RowY(slot)), kRewardZ);
    // 3.
    m_ResultQuestReward[slot].RunOnEach([this](eng::Label* l, Point) {
        return eng::Sequence::create(
            {m_AnimationManager->ScaleBounce(0.3f, 1.0f),
             eng::Spawn::create(
                 {eng::FadeOut::create(0.5f), eng::MoveTo::create(0.5f, l->getPosition() + Point(0, 50))})});
    });
    // 4. The gold line shows the score share and every reward paid on this
    // screen so far.
    int shown = m_Score / kScorePerGold;
    for (int i = 0; i < kQuestSlots; ++i)
        if (m_ResultQuestReward[i]) shown += QuestReward(i);
    std::snprintf(text, sizeof text, "%d G", shown);
    m_ResultRewardValue.SetText(text);
    // 5.
    DataManager* data = DataManager::get_instance();
    data->GSave(data->GLoad() + reward);
    if (m_ResultPayoutsDue > 0 && --m_ResultPayoutsDue == 0) m_ResultPayoutStep.reset();
}

void InGameInterface::DeleteResult() {
    m_ResultWaveCaption.reset();
    m_ResultWaveValue.reset();
    m_ResultRewardCaption.reset();
    m_ResultRewardValue.reset();
    m_ResultScoreCaption.reset();
    m_ResultScoreValue.reset();
    m_ResultHighScoreFlash.reset();
    m_ResultHighScoreBadge.reset();
    m_ResultTitle.reset();
    m_ResultOkButton.reset();
    m_ResultShareIcon.reset();
    m_ResultShareButton.reset();
    m_ResultContinueCost.reset();
    m_ResultContinueButton.reset();
    for (int i = 0; i < kQuestSlots; ++i) {
        m_ResultQuestRow[i].reset();
        m_ResultQuestText[i].reset();
        m_ResultQuestProgress[i].reset();
        m_ResultQuestReward[i].reset();
    }
    m_ResultTable.reset();
    m_ResultShown = false;
    // A screen taken away before its quests were paid (input comes back only
    // after them) commits what it stored.
    m_ResultPayoutsDue = 0;
    m_ResultPayoutStep.reset();
}
