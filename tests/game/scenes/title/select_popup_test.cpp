// The commander select popup: its layout from the stored levels and
// charges, the first-run hint, the start buttons' rule by the best wave and
// the selected commander's lock, selecting by portraits and the card rule,
// the panel's button, closing, and the portraits' frames.
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Label.h"
#include "game/app/AppGlobals.h"
#include "tests/game/scenes/title/SelectFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;
using namespace titletest;

namespace {

class SelectPopup : public SelectFixture {
protected:
    MainScene* title = nullptr;
    CommonInterface* popups = nullptr;

    // A returning player (tutorial done) unless a test says otherwise.
    void start(bool tutorialDone = true) {
        if (tutorialDone) data->TutoSave(1);
        title = startWithInput();
        popups = CommonInterface::get_instance();
        audio().clear();
    }
    void open() {
        openSelect();
        audio().clear();
    }
    // Deletes the popup at once and opens it again.
    void reopen() {
        popups->DeleteCommanderSelectPopup();
        title->m_PopupState = PS_NONE;
        open();
    }
    void touchDown(Point p) {
        engine().touchDown(p);
        engine().step();
    }
    void touchUp(Point p) {
        engine().touchUp(p);
        engine().step();
    }
    eng::Sprite* sprite(ImageDraw* d) const { return d->m_Sprite; }
    float scaleOf(const ImageDraw* d) const { return d->m_Sprite->getScale(); }
    std::vector<int> startOpacities() const {
        return {opacityOf(popups->m_StartButton), opacityOf(popups->m_Start10Button),
                opacityOf(popups->m_Start20Button)};
    }
    std::vector<float> portraitScales() const {
        std::vector<float> s;
        for (ImageDraw* p : popups->m_CmdPortrait) s.push_back(p->m_Sprite->getScale());
        return s;
    }
    static std::vector<float> selected(int i) {
        std::vector<float> s(8, 1.0f);
        s[i] = 1.3f;
        return s;
    }
};

}  // namespace

TEST_F(SelectPopup, OpensFromTheTitleWithPortraitsPlatesLevelsAndButtonsInPlace) {
    // Kind 1 at 3, kind 2 locked, kind 3 at 1 resting, kind 4 at 2 without
    // a rest ever started, the rest locked.
    setLevels({3, 0, 1, 2});
    data->CBestSave(2);
    start();
    tap(kTitleStart);
    // The first pictures, before the frame update turns them.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(imageOf(popups->m_CmdPortrait[i]), "cmd_" + std::string(kPortraitKinds[i]) + "1.png") << i;
    engine().step(24);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    ASSERT_NE(popups->m_SelectBg, nullptr);
    eng::Sprite* bg = sprite(popups->m_SelectBg);
    EXPECT_EQ(popups->m_Parent, title);
    EXPECT_EQ(bg->getParent(), title);
    EXPECT_EQ(imageOf(popups->m_SelectBg), "table_background.png");
    EXPECT_EQ(bg->getPosition(), Point(284, 160));
    EXPECT_EQ(bg->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);
    EXPECT_EQ(imageOf(popups->m_SelectTitle), "title_commander.png");
    EXPECT_EQ(sprite(popups->m_SelectTitle)->getPosition(), Point(230, 265));
    EXPECT_EQ(sprite(popups->m_SelectTitle)->getLocalZOrder(), 101);

    const int levels[8] = {3, 0, 1, 2, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "kind index " << i);
        eng::Sprite* portrait = sprite(popups->m_CmdPortrait[i]);
        EXPECT_EQ(portrait->getParent(), bg);
        EXPECT_EQ(portrait->getPosition(), Point(40 + 55 * i, 160));
        EXPECT_EQ(portrait->getAnchorPoint(), Point(0.5f, 0));
        EXPECT_EQ(portrait->getLocalZOrder(), 102);
        eng::Sprite* plate = sprite(popups->m_CmdPlate[i]);
        EXPECT_EQ(imageOf(popups->m_CmdPlate[i]), "cmd_bottom.png");
        EXPECT_EQ(plate->getParent(), bg);
        EXPECT_EQ(plate->getPosition(), Point(40 + 55 * i, 165));
        EXPECT_EQ(plate->getLocalZOrder(), 101);

        const ImageLabel* level = popups->m_CmdLevel[i];
        const bool locked = levels[i] == 0;
        EXPECT_EQ(textOf(level), "Lv." + std::to_string(levels[i]));
        EXPECT_EQ(level->m_Label->getParent(), portrait);
        EXPECT_EQ(level->m_Label->getPosition(), Point(25, 65));
        EXPECT_EQ(level->m_Label->getLocalZOrder(), 103);
        EXPECT_EQ(level->m_Label->getFontName(), FontPath[1]);
        EXPECT_EQ(level->m_Label->getColor(), eng::Color3B(255, 255, 255));
        EXPECT_EQ(level->m_Label->getOpacity(), locked ? 0 : 255);
        for (eng::Label* shadow : level->m_Shadow) {
            EXPECT_EQ(shadow->getColor(), eng::Color3B(100, 11, 1));
            EXPECT_EQ(shadow->getOpacity(), locked ? 0 : 255);
        }
        EXPECT_EQ(portrait->getColor(), locked ? eng::Color3B(100, 100, 100) : eng::Color3B(255, 255, 255));
    }
    // The best-condition mark: the unlocked kinds whose rest has run out or
    // never ran get their charge; the resting one and the locked ones none.
    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        ASSERT_NE(popups->m_CmdCondition[i], nullptr);
        eng::Sprite* mark = sprite(popups->m_CmdCondition[i]);
        EXPECT_EQ(imageOf(popups->m_CmdCondition[i]), "cmd_condition.png");
        EXPECT_EQ(mark->getParent(), sprite(popups->m_CmdPortrait[i]));
        EXPECT_EQ(mark->getPosition(), Point(30, 0));
        EXPECT_EQ(mark->getAnchorPoint(), Point(0.5f, 0));
        EXPECT_EQ(mark->getLocalZOrder(), 103);
        EXPECT_EQ(data->CBestBattleLoad(i), 1);
    }
    for (int i : {1, 2, 4, 5, 6, 7}) {
        EXPECT_EQ(popups->m_CmdCondition[i], nullptr) << i;
        EXPECT_EQ(data->CBestBattleLoad(i), 0) << i;
    }

    struct Button {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point at;
        Point anchor;
    };
    const Button buttons[] = {
        {"back", popups->m_SelectBack, "button_back.png", Point(5, 5), Point(0, 0)},
        {"wave 1", popups->m_StartButton, "button_start.png", Point(455, 5), Point(1, 0)},
        {"wave 10", popups->m_Start10Button, "button_start10wave.png", Point(350, 5), Point(1, 0)},
        {"wave 20", popups->m_Start20Button, "button_start20wave.png", Point(245, 5), Point(1, 0)},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(imageOf(b.holder), b.image);
        EXPECT_EQ(sprite(b.holder)->getParent(), bg);
        EXPECT_EQ(sprite(b.holder)->getPosition(), b.at);
        EXPECT_EQ(sprite(b.holder)->getAnchorPoint(), b.anchor);
        EXPECT_EQ(sprite(b.holder)->getLocalZOrder(), 101);
    }
    // No hint for a returning player; the panel's other parts come later.
    EXPECT_EQ(popups->m_TutoArrow, nullptr);
    EXPECT_EQ(MainTutoState, 0);
    EXPECT_EQ(popups->m_InfoCard, nullptr);
    EXPECT_EQ(popups->m_InfoDoneButton, nullptr);
}

TEST_F(SelectPopup, PopsInFromNothingAndSelectsTheStoredChoice) {
    setLevels({1, 1, 1});
    data->RecentSelectCharSave(3);
    start();
    tap(kTitleStart);  // built at scale 0, and its first frame of growth
    EXPECT_LT(sprite(popups->m_SelectBg)->getScale(), 0.1f);
    engine().step(11);
    const float half = sprite(popups->m_SelectBg)->getScale();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    engine().step(12);
    EXPECT_FLOAT_EQ(sprite(popups->m_SelectBg)->getScale(), 1.0f);
    EXPECT_EQ(m_WhoSelect, 3);
    EXPECT_EQ(portraitScales(), selected(2));
    EXPECT_EQ(data->RecentSelectCharLoad(), 3);
}

TEST_F(SelectPopup, AFreshStoreSelectsTheRifleStoresItAndShowsTheBobbingHint) {
    eng::RecordingKeyValueStore& store = useRecordingStore();
    start(false);
    open();
    EXPECT_EQ(m_WhoSelect, 1);
    EXPECT_EQ(data->RecentSelectCharLoad(), 1);
    bool stored = false;
    for (const std::string& w : store.writes())
        if (w.rfind("setInt nbnbnibnurburbnrnvkdmcdvsvsbvsa=1", 0) == 0) stored = true;
    EXPECT_TRUE(stored) << "the recent choice is written back";
    EXPECT_EQ(MainTutoState, 2);
    ASSERT_NE(popups->m_TutoArrow, nullptr);
    eng::Sprite* arrow = sprite(popups->m_TutoArrow);
    EXPECT_EQ(imageOf(popups->m_TutoArrow), "tuto_arrow2.png");
    EXPECT_EQ(arrow->getParent(), sprite(popups->m_SelectBg));
    EXPECT_EQ(arrow->getLocalZOrder(), 102);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
    EXPECT_EQ(startOpacities(), std::vector<int>({255, 100, 100}));

    // The bob: from (420, 75) to (390, 69) in 0.3 s, back to (390, 75) in
    // 0.3 s, and again; the opening frame is its first.
    popups->DeleteCommanderSelectPopup();
    title->m_PopupState = PS_NONE;
    tap(kTitleStart);
    arrow = sprite(popups->m_TutoArrow);
    EXPECT_NEAR(arrow->getPositionX(), 420 - 30.0 / 18, 0.01);
    EXPECT_NEAR(arrow->getPositionY(), 75 - 6.0 / 18, 0.01);
    engine().step(17);
    EXPECT_NEAR(arrow->getPositionX(), 390, 0.01);
    EXPECT_NEAR(arrow->getPositionY(), 69, 0.01);
    engine().step(18);
    EXPECT_NEAR(arrow->getPositionY(), 75, 0.01);
    engine().step(18);
    EXPECT_NEAR(arrow->getPositionY(), 69, 0.01);
}

TEST_F(SelectPopup, DuringTheHintOnlyTheWaveOneButtonAnswersWhateverItsOpacity) {
    setLevels({1, 1});
    start(false);
    open();
    ASSERT_EQ(MainTutoState, 2);
    // Back, a portrait and the empty table do nothing, not even a click.
    for (Point p : {kSelectBack, PortraitAt(1), kSelectEmpty, kStart10}) {
        touchDown(p);
        EXPECT_EQ(title->m_TouchButton, TB_NONE);
        touchUp(p);
    }
    EXPECT_EQ(m_WhoSelect, 1);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_TRUE(audio().lines().empty());
    EXPECT_EQ(MainTutoState, 2);
    engine().step(12);  // the buttons' shrink back

    // Dimmed, the wave-1 button still takes the press, and the hint ends.
    sprite(popups->m_StartButton)->setOpacity(100);
    touchDown(kStart1);
    EXPECT_EQ(title->m_TouchButton, TB_START);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_StartButton), 1.1f);
    EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));
    EXPECT_EQ(MainTutoState, 0);
    // Its release finds it disabled: nothing starts, but the hint is over.
    touchUp(kStart1);
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    touchDown(PortraitAt(1));
    EXPECT_EQ(m_WhoSelect, 2);
    EXPECT_NE(popups->m_TutoArrow, nullptr);  // the arrow stays with the popup
}

TEST_F(SelectPopup, TheBackKeyClosesThePopupAlsoDuringTheHint) {
    start(false);
    open();
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_TRUE(input()->isEnabled());  // no lock
    ASSERT_NE(popups->m_SelectBg, nullptr);  // closing
    engine().step(12);
    EXPECT_EQ(popups->m_SelectBg, nullptr);
    EXPECT_EQ(popups->m_TutoArrow, nullptr);
}

TEST_F(SelectPopup, StartButtonsFollowTheBestWaveAndTheSelectedCommandersLock) {
    setLevels({1, 0});
    start();
    struct Case {
        int bestWave;
        std::vector<int> opacities;
    };
    const Case cases[] = {
        {0, {255, 100, 100}}, {9, {255, 100, 100}},  {10, {255, 255, 100}},
        {19, {255, 255, 100}}, {20, {255, 255, 255}}, {57, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "best wave " << c.bestWave);
        data->WaveSave(c.bestWave);
        reopen();
        EXPECT_EQ(startOpacities(), c.opacities);
        // A locked commander chosen last time keeps every start dimmed.
        data->RecentSelectCharSave(2);
        reopen();
        EXPECT_EQ(m_WhoSelect, 2);
        EXPECT_EQ(startOpacities(), std::vector<int>({100, 100, 100}));
        data->RecentSelectCharSave(1);
    }
    // Selecting follows the rule at once: the locked swat, the rifle again.
    reopen();
    touchDown(PortraitAt(1));
    touchUp(PortraitAt(1));
    EXPECT_EQ(startOpacities(), std::vector<int>({100, 100, 100}));
    touchDown(kCardDone);  // its card opened at once
    touchUp(kCardDone);
    touchDown(PortraitAt(0));
    EXPECT_EQ(startOpacities(), std::vector<int>({255, 255, 255}));
}

TEST_F(SelectPopup, ADimmedStartButtonGivesNoClickNoGrowthAndNoStart) {
    setLevels({1, 0});
    data->RecentSelectCharSave(2);
    start();
    open();
    for (Point p : {kStart1, kStart10, kStart20}) {
        touchDown(p);
        EXPECT_EQ(title->m_TouchButton, TB_NONE);
        touchUp(p);
    }
    EXPECT_FLOAT_EQ(scaleOf(popups->m_StartButton), 1.0f);
    EXPECT_TRUE(audio().lines().empty());
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(SelectPopup, PressingAStartAndReleasingBesideItOnlyScalesItBack) {
    start();
    open();
    touchDown(kStart1);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_StartButton), 1.1f);
    touchUp(kStart10);
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    engine().step(12);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_StartButton), 1.0f);
}

TEST_F(SelectPopup, AFirstTouchSelectsASecondShowsTheCardALockedOneShowsItAtOnce) {
    setLevels({1, 1, 0});
    start();
    open();
    // An unlocked commander: selected at touch-down, with a click, no card.
    touchDown(PortraitAt(1));
    EXPECT_EQ(title->m_TouchButton, TB_PORTRAIT + 1);
    EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));
    EXPECT_EQ(m_WhoSelect, 2);
    EXPECT_EQ(data->RecentSelectCharLoad(), 2);
    EXPECT_EQ(portraitScales(), selected(1));
    EXPECT_EQ(popups->m_InfoCard, nullptr);
    touchUp(PortraitAt(1));
    EXPECT_EQ(portraitScales(), selected(1));  // portraits have no release

    // The second touch opens its card.
    touchDown(PortraitAt(1));
    ASSERT_NE(popups->m_InfoCard, nullptr);
    EXPECT_EQ(imageOf(popups->m_InfoCard), "cmd_swat_en.png");
    eng::Sprite* card = sprite(popups->m_InfoCard);
    EXPECT_EQ(card->getParent(), sprite(popups->m_SelectBg));
    EXPECT_EQ(card->getPosition(), Point(17, 152));
    EXPECT_EQ(card->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(card->getLocalZOrder(), 111);
    ASSERT_NE(popups->m_InfoDoneButton, nullptr);
    eng::Sprite* done = sprite(popups->m_InfoDoneButton);
    EXPECT_EQ(imageOf(popups->m_InfoDoneButton), "button_infodone.png");
    EXPECT_EQ(done->getPosition(), Point(443, 288));
    EXPECT_EQ(done->getAnchorPoint(), Point(1, 1));
    EXPECT_EQ(done->getLocalZOrder(), 111);
    touchUp(PortraitAt(1));

    // While the card is open the portraits do nothing.
    audio().clear();
    touchDown(PortraitAt(4));
    touchUp(PortraitAt(4));
    EXPECT_EQ(m_WhoSelect, 2);
    EXPECT_EQ(portraitScales(), selected(1));
    EXPECT_TRUE(audio().lines().empty());
    // Its done button closes it at touch-down, silently and without an id.
    touchDown(kCardDone);
    EXPECT_EQ(popups->m_InfoCard, nullptr);
    EXPECT_EQ(popups->m_InfoDoneButton, nullptr);
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_TRUE(audio().lines().empty());
    touchUp(kCardDone);

    // A locked commander: selected and its card shown by the first touch.
    touchDown(PortraitAt(2));
    EXPECT_EQ(m_WhoSelect, 3);
    EXPECT_EQ(imageOf(popups->m_InfoCard), "cmd_sniper_en.png");
    EXPECT_EQ(startOpacities(), std::vector<int>({100, 100, 100}));
    EXPECT_EQ(data->RecentSelectCharLoad(), 3);
}

// A portrait hit does not end the touch-down: where two overlap, both are
// picked in index order, each with its click and its card, and the last
// stays selected. The open card that the first one shows does not stop the
// second.
TEST_F(SelectPopup, OverlappingPortraitsAreAllPickedInOrderAndTheLastStaysSelected) {
    setLevels({1, 0, 0});
    start();
    open();
    sprite(popups->m_CmdPortrait[2])->setPosition(sprite(popups->m_CmdPortrait[1])->getPosition());
    const size_t children = sprite(popups->m_SelectBg)->getChildrenCount();
    touchDown(PortraitAt(1));
    EXPECT_EQ(audio().effects(), Strings({"button1.wav", "button1.wav"}));
    EXPECT_EQ(title->m_TouchButton, TB_PORTRAIT + 2);
    EXPECT_EQ(m_WhoSelect, 3);
    EXPECT_EQ(data->RecentSelectCharLoad(), 3);
    EXPECT_EQ(imageOf(popups->m_InfoCard), "cmd_sniper_en.png");
    // The swat's card went for the sniper's: one card and its done button.
    EXPECT_EQ(sprite(popups->m_SelectBg)->getChildrenCount(), children + 2);
    std::vector<float> scales = selected(2);
    scales[1] = 1.3f;  // grown when picked; nothing shrinks it until the next pass
    EXPECT_EQ(portraitScales(), scales);
    EXPECT_EQ(startOpacities(), std::vector<int>({100, 100, 100}));
}

TEST_F(SelectPopup, WhileACardIsOpenBackAndStartStillAnswer) {
    start();
    open();
    touchDown(PortraitAt(0));  // the selected rifle: its card
    touchUp(PortraitAt(0));
    ASSERT_NE(popups->m_InfoCard, nullptr);
    touchDown(kStart1);
    EXPECT_EQ(title->m_TouchButton, TB_START);
    touchUp(Point(560, 300));
    touchDown(kSelectBack);
    EXPECT_EQ(title->m_TouchButton, TB_NO);
    touchUp(kSelectBack);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    engine().step(12);
    EXPECT_EQ(popups->m_InfoCard, nullptr);  // gone with the popup
}

TEST_F(SelectPopup, CardsFollowTheDeviceLanguage) {
    const struct {
        const char* language;
        const char* card;
    } cases[] = {{"ko", "cmd_hitman_kr.png"}, {"en", "cmd_hitman_en.png"}, {"ja", "cmd_hitman_jp.png"},
                 {"fr", "cmd_hitman_en.png"}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        eng::DeviceLanguage::setCurrent(c.language);
        reopen();
        touchDown(PortraitAt(7));  // locked: the card at once
        EXPECT_EQ(imageOf(popups->m_InfoCard), c.card);
        touchUp(PortraitAt(7));
    }
}

TEST_F(SelectPopup, ATouchBesideThePortraitsRefreshesThePanelAndKeepsTheSelection) {
    setLevels({1, 2});
    data->RecentSelectCharSave(2);
    start();
    open();
    ImageDraw* before = popups->m_UpgradeButton;
    ASSERT_NE(before, nullptr);
    sprite(popups->m_UpgradeButton)->setScale(1.1f);
    touchDown(kSelectEmpty);
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_TRUE(audio().lines().empty());
    EXPECT_EQ(m_WhoSelect, 2);
    EXPECT_EQ(portraitScales(), selected(1));
    // Rebuilt: a new button at scale 1.
    ASSERT_NE(popups->m_UpgradeButton, nullptr);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_UpgradeButton), 1.0f);
    // Portraits and plates, the title, back and three starts, the one
    // button, the panel and its six outlined labels.
    EXPECT_EQ(sprite(popups->m_SelectBg)->getChildrenCount(), 8u * 2 + 1 + 4 + 1 + 1 + 6 * 5);
}

TEST_F(SelectPopup, ThePanelsButtonLevelsUpOrUnlocksAtItsPrice) {
    setLevels({2, 0, 0, 0, 0, 0, 0, 0});
    start();
    open();
    struct Case {
        int kind;
        const char* image;
        const char* price;
    };
    const Case cases[] = {
        {0, "button_lvup.png", "600G"},     {1, "button_unlock.png", "500G"},
        {2, "button_unlock.png", "1000G"},  {3, "button_unlock.png", "2000G"},
        {4, "button_unlock.png", "5000G"},  {5, "button_unlock.png", "10000G"},
        {6, "button_unlock.png", "100000G"}, {7, "button_unlock.png", "500000G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        touchDown(kCardDone);  // a card a locked one opened goes first
        touchUp(kCardDone);
        touchDown(PortraitAt(c.kind));
        touchUp(PortraitAt(c.kind));
        ASSERT_NE(popups->m_UpgradeButton, nullptr);
        eng::Sprite* button = sprite(popups->m_UpgradeButton);
        EXPECT_EQ(imageOf(popups->m_UpgradeButton), c.image);
        EXPECT_EQ(button->getParent(), sprite(popups->m_SelectBg));
        EXPECT_EQ(button->getPosition(), Point(370, 101));
        EXPECT_EQ(button->getLocalZOrder(), 101);
        ASSERT_NE(popups->m_UpgradePrice, nullptr);
        EXPECT_EQ(textOf(popups->m_UpgradePrice), c.price);
        EXPECT_EQ(popups->m_UpgradePrice->m_Label->getParent(), button);
        EXPECT_EQ(popups->m_UpgradePrice->m_Label->getPosition(), Point(60, 8));
        EXPECT_EQ(popups->m_UpgradePrice->m_Label->getFontName(), FontPath[1]);
    }
    EXPECT_EQ(CommonInterface::UpgradePrice(0, 1), 200);
    EXPECT_EQ(CommonInterface::UpgradePrice(4, 29), 87000);
}

TEST_F(SelectPopup, TheBackButtonClosesWithTheAnimationAndTheStartButtonOpensItAgain) {
    start();
    open();
    eng::Sprite* bg = sprite(popups->m_SelectBg);
    bg->retain();
    touchDown(kSelectBack);
    EXPECT_EQ(title->m_TouchButton, TB_NO);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_SelectBack), 1.1f);
    touchUp(kSelectBack);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_TRUE(input()->isEnabled());
    // The title's start button cannot open a second one while it closes.
    tap(kTitleStart);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    engine().step(5);
    EXPECT_GT(bg->getScale(), 1.0f);
    engine().step(6);
    EXPECT_EQ(popups->m_SelectBg, nullptr);
    EXPECT_EQ(bg->getParent(), nullptr);
    bg->release();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(popups->m_CmdPortrait[i], nullptr);
        EXPECT_EQ(popups->m_CmdPlate[i], nullptr);
        EXPECT_EQ(popups->m_CmdLevel[i], nullptr);
        EXPECT_EQ(popups->m_CmdCondition[i], nullptr);
    }
    EXPECT_EQ(popups->m_UpgradeButton, nullptr);
    EXPECT_EQ(popups->m_UpgradePrice, nullptr);
    EXPECT_EQ(popups->m_StartButton, nullptr);

    open();
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_NE(popups->m_SelectBg, nullptr);
}

TEST_F(SelectPopup, OpeningWhileItExistsOnlyTakesTheNewParent) {
    start();
    open();
    ImageDraw* bg = popups->m_SelectBg;
    eng::Layer* other = eng::Layer::create();
    other->retain();
    popups->CreateCommanderSelectPopup(other);
    EXPECT_EQ(popups->m_Parent, other);
    EXPECT_EQ(popups->m_SelectBg, bg);
    EXPECT_EQ(bg->m_Sprite->getParent(), title);
    // Its removal still finds the background where it is.
    popups->DeleteCommanderSelectPopup();
    EXPECT_EQ(popups->m_SelectBg, nullptr);
    other->release();
}

// The frame update's portrait pictures on the real popup: every 5 frames
// while the popup is on top; a locked portrait keeps its grey.
TEST_F(SelectPopup, PortraitsRunThroughTheirFourFramesEveryFiveFrames) {
    setLevels({1});
    start();
    open();
    while (title->m_FrameCount % 20 != 15) engine().step();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(imageOf(popups->m_CmdPortrait[i]), "cmd_" + std::string(kPortraitKinds[i]) + "4.png") << i;
    engine().step(5);
    EXPECT_EQ(imageOf(popups->m_CmdPortrait[6]), "cmd_fire1.png");
    EXPECT_EQ(sprite(popups->m_CmdPortrait[6])->getColor(), eng::Color3B(100, 100, 100));
    engine().step(4);
    EXPECT_EQ(imageOf(popups->m_CmdPortrait[6]), "cmd_fire1.png");
    engine().step();
    EXPECT_EQ(imageOf(popups->m_CmdPortrait[6]), "cmd_fire2.png");
}
