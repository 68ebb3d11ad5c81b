// The road from the title to a battle: the first-run hint's start on a
// fresh store, the start buttons' waves, the loading screen and its tip, the
// best-condition roll and its draws, the play-alone answer, and the order
// in which the title hands over to the battle screen.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Ref.h"
#include "game/app/AppGlobals.h"
#include "game/app/FontPath.h"
#include "game/data/LabelText.h"
#include "tests/game/scenes/title/SelectFixture.h"

using eng::Point;
using namespace titletest;

namespace {

// The message popup's yes button (its origin lies at (122, 78)).
const Point kMessageYes(391, 103);

// Frames from the touch that starts a battle to the frame the battle screen
// runs in: the loading screen's 2.0 s, its first frame being the touch's.
constexpr int kLoadingFrames = 120;

// A seed whose first draw after eng::srand gives `value` for `modulus`
// (seeds from 1 upwards; the C library's generator is the same everywhere).
long SeedForFirstDraw(int modulus, int value) {
    for (long seed = 1; seed < 100000; ++seed) {
        eng::srand(seed);
        if (eng::rand() % modulus == value) return seed;
    }
    ADD_FAILURE() << "no seed draws " << value << " mod " << modulus;
    return 1;
}

// A node that calls `onLeave` as it leaves the stage, to see what its
// surroundings look like at that moment.
class LeaveProbe : public eng::Node {
public:
    std::function<void()> onLeave;
    void onExit() override {
        if (onLeave) onLeave();
        onLeave = nullptr;
        eng::Node::onExit();
    }
};

class RoadToBattle : public SelectFixture {
protected:
    MainScene* title = nullptr;
    CommonInterface* popups = nullptr;

    void start(bool tutorialDone = true) {
        if (tutorialDone) data->TutoSave(1);
        title = startWithInput();
        popups = CommonInterface::get_instance();
    }
    // Touch-down and touch-up at p, one frame.
    void press(Point p) { tap(p); }
    // Steps the rest of the loading screen after the starting touch.
    void waitForBattle() { engine().step(kLoadingFrames - 1); }
    int battleWave() const { return CCountFunc::instance ? CCountFunc::instance->m_Wave : -1; }
};

}  // namespace

TEST_F(RoadToBattle, AFreshStoreGoesThroughTheHintToTheBattleAtWaveOneTwoSecondsLater) {
    start(false);
    openSelect();
    ASSERT_EQ(MainTutoState, 2);
    press(kStart1);

    // The loading screen over the popup, which stays; input is off for good.
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    EXPECT_NE(popups->m_SelectBg, nullptr);
    ASSERT_NE(title->m_LoadingImage, nullptr);
    eng::Sprite* loading = title->m_LoadingImage->m_Sprite;
    EXPECT_EQ(imageOf(title->m_LoadingImage), "loading.png");
    EXPECT_EQ(loading->getParent(), title);
    EXPECT_EQ(loading->getPosition(), Point(284, 160));
    EXPECT_EQ(loading->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(loading->getLocalZOrder(), 1000);
    ASSERT_NE(title->m_LoadingTip, nullptr);
    const eng::Label* tip = title->m_LoadingTip->m_Label;
    EXPECT_EQ(tip->getParent(), title);
    EXPECT_EQ(tip->getPosition(), Point(284, 60));
    EXPECT_EQ(tip->getLocalZOrder(), 1001);
    EXPECT_EQ(tip->getFontName(), FontPath[1]);
    EXPECT_FLOAT_EQ(tip->getFontSize(), 17.0f);
    EXPECT_EQ(m_WaveSelect, 1);
    EXPECT_EQ(m_WhoFriendSelect, 0);
    // The rifle's very first read started its rest, so it has no charge yet.
    EXPECT_EQ(d_bestconditionKind, 0);

    // The title keeps running its frame update under the loading screen.
    const int frames = title->m_FrameCount;
    engine().step(kLoadingFrames - 2);
    EXPECT_EQ(title->m_FrameCount, frames + kLoadingFrames - 2);
    EXPECT_EQ(runningTitle(), title);
    EXPECT_FALSE(input()->isEnabled());
    engine().step();
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(battleWave(), 1);
    EXPECT_EQ(m_WhoSelect, 1);
    // The battle gives input back itself.
    engine().step(31);
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(RoadToBattle, TheStartRestartsTheChosenCommandersRestAndLeavesItsChargeToTheBattle) {
    setLevels({1, 1, 1});
    start();
    openSelect();
    press(PortraitAt(2));
    ASSERT_EQ(m_WhoSelect, 3);
    ASSERT_EQ(data->CBestBattleLoad(2), 1);  // granted as the popup opened
    press(kStart1);
    EXPECT_EQ(data->CBestBattleLoad(2), 1);
    EXPECT_NE(d_bestconditionKind, 0);
    clock().advance(7200);
    EXPECT_FALSE(data->CBestLoad(2));
    clock().advance(1);
    EXPECT_TRUE(data->CBestLoad(2));
}

namespace {

struct StartCase {
    const char* what;
    Point button;
    int bestWave;
    std::vector<int> levels;
    int friendBefore;  // m_WhoFriendSelect left by an earlier battle
    int wave;
};

class StartButtons : public RoadToBattle, public testing::WithParamInterface<StartCase> {};

}  // namespace

// A commander above level 1 brings the friend popup first, whose play-alone
// question then starts the battle at the wave chosen, also after a battle
// that took a friend.
TEST_P(StartButtons, EachStartsTheBattleAtItsWave) {
    const StartCase& c = GetParam();
    setLevels(c.levels);
    data->WaveSave(c.bestWave);
    m_WhoFriendSelect = c.friendBefore;
    start();
    openSelect();
    press(c.button);
    EXPECT_EQ(m_WaveSelect, c.wave);
    bool levelled = false;
    for (int level : c.levels) levelled = levelled || level > 1;
    if (levelled) {
        ASSERT_EQ(title->m_PopupState, PS_FRIEND);
        EXPECT_TRUE(input()->isEnabled());
        press(kFriendAlone);
        ASSERT_EQ(title->m_PopupState, PS_PLAY_ALONE);
        press(kMessageYes);
        EXPECT_EQ(m_WaveSelect, c.wave);
    }
    waitForBattle();
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(battleWave(), c.wave);
    EXPECT_EQ(m_WhoFriendSelect, 0);
}

INSTANTIATE_TEST_SUITE_P(Waves, StartButtons,
                         testing::Values(StartCase{"wave 1", kStart1, 0, {1}, 0, 1},
                                         StartCase{"wave 1 levelled", kStart1, 3, {2}, 2, 1},
                                         StartCase{"wave 10", kStart10, 10, {1, 3}, 4, 10},
                                         StartCase{"wave 20", kStart20, 20, {5, 1, 0, 0, 0, 0, 0, 2}, 1, 20}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST_F(RoadToBattle, TheTipIsOneOfTheFourteenInTheDeviceLanguage) {
    start();
    const struct {
        const char* language;
        int lang;
    } languages[] = {{"ko", 0}, {"en", 1}, {"ja", 2}};
    for (const auto& l : languages)
        for (int row : {15, 16, 28}) {
            SCOPED_TRACE(testing::Message() << l.language << " row " << row);
            eng::DeviceLanguage::setCurrent(l.language);
            title = enterAgain();
            eng::srand(SeedForFirstDraw(14, row - 15));
            title->StartLoading();
            ASSERT_NE(title->m_LoadingTip, nullptr);
            const ImageLabel* tip = title->m_LoadingTip;
            EXPECT_EQ(textOf(tip), LabelInfo[row * 3 + l.lang]);
            EXPECT_EQ(tip->m_Label->getFontName(), FontPath[l.lang]);
            for (eng::Label* shadow : tip->m_Shadow) EXPECT_EQ(shadow->getString(), LabelInfo[row * 3 + l.lang]);
        }
}

TEST_F(RoadToBattle, TheBonusFollowsItsTableAtEveryBandBoundaryOnlyWithACharge) {
    start();
    m_WhoSelect = 2;
    const struct {
        int r;
        int kind;
    } bands[] = {{0, 1},   {29, 1},  {30, 2},  {44, 2},  {45, 3},  {59, 3},  {60, 4},  {61, 5},
                 {62, 5},  {63, 6},  {65, 6},  {66, 7},  {70, 7},  {71, 8},  {76, 8},  {77, 9},
                 {83, 9},  {84, 10}, {93, 10}, {94, 11}, {96, 11}, {97, 12}, {99, 12}};
    for (const auto& b : bands) {
        SCOPED_TRACE(testing::Message() << "r " << b.r);
        const long seed = SeedForFirstDraw(100, b.r);
        data->CBestBattleSave(1, 1);
        eng::srand(seed);
        title->SetBestCondition();
        EXPECT_EQ(d_bestconditionKind, b.kind);
        EXPECT_EQ(data->CBestBattleLoad(1), 1);  // not spent here
        // The same draw without a charge: no bonus, and the old one cleared.
        data->CBestBattleSave(1, 0);
        eng::srand(seed);
        title->SetBestCondition();
        EXPECT_EQ(d_bestconditionKind, 0);
    }
}

TEST_F(RoadToBattle, EveryStartDrawsTheTipFirstThenTheBandWithOrWithoutACharge) {
    start();
    // A seed whose first draw would give no kind 4, and whose second does.
    long seed = 0;
    for (long s = 1; s < 100000 && seed == 0; ++s) {
        eng::srand(s);
        const int first = eng::rand() % 100;
        if (first != 60 && eng::rand() % 100 == 60) seed = s;
    }
    ASSERT_NE(seed, 0);
    eng::srand(seed);
    eng::rand();
    eng::rand();
    const int third = eng::rand();

    for (int charge : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "charge " << charge);
        title = enterAgain();
        data->CBestBattleSave(0, charge);
        eng::srand(seed);
        title->StartLoading();
        EXPECT_EQ(d_bestconditionKind, charge ? 4 : 0);
        EXPECT_EQ(eng::rand(), third) << "exactly two draws";
    }
}

TEST_F(RoadToBattle, ThePlayAloneAnswerClosesTheQuestionAndStartsWithTheWaveAlreadyChosen) {
    setLevels({1, 2});
    start();
    openSelect();
    // As the friend popup leaves it: wave 10 chosen, no friend, the question up.
    m_WaveSelect = 10;
    m_WhoFriendSelect = 0;
    title->m_PopupState = PS_PLAY_ALONE;
    popups->CreatePopup(title, PM_PLAY_ALONE);
    engine().step(24);
    press(kMessageYes);
    EXPECT_EQ(title->m_PopupState, PS_PLAY_ALONE);
    EXPECT_NE(title->m_LoadingImage, nullptr);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_NE(popups->m_PopupBg, nullptr);  // shrinking away under the loading screen
    engine().step(12);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    engine().step(kLoadingFrames - 13);
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(battleWave(), 10);
    EXPECT_EQ(m_WhoFriendSelect, 0);
}

// The popup builder goes with its popups first, while the title still
// stands; then the title comes down; the battle's HUD makes a new builder.
TEST_F(RoadToBattle, TheTitleReleasesThePopupBuilderBeforeItsTeardownAndThenTheBattleRuns) {
    start();
    openSelect();
    title->retain();
    bool titleStoodAsPopupsWent = false;
    bool builderGoneAsTitleWent = false;
    bool loadingStoodAsTitleWent = false;
    LeaveProbe* inPopup = eng::createAutoreleased<LeaveProbe>();
    inPopup->onLeave = [&] {
        titleStoodAsPopupsWent = title->m_TitleBackground != nullptr && title->m_StartGameButton != nullptr;
    };
    popups->m_SelectBg->m_Sprite->addChild(inPopup);
    LeaveProbe* onTitle = eng::createAutoreleased<LeaveProbe>();
    onTitle->onLeave = [&] {
        builderGoneAsTitleWent = CommonInterface::instance == nullptr;
        loadingStoodAsTitleWent = title->m_LoadingImage != nullptr;  // among the last to go
    };
    title->m_TitleBackground->m_Sprite->addChild(onTitle);

    press(kStart1);
    engine().step(kLoadingFrames - 2);
    const int frames = title->m_FrameCount;
    EXPECT_EQ(CommonInterface::instance, popups);
    engine().step();
    EXPECT_TRUE(titleStoodAsPopupsWent);
    EXPECT_TRUE(builderGoneAsTitleWent);
    EXPECT_TRUE(loadingStoodAsTitleWent);
    ASSERT_NE(runningBattle(), nullptr);
    // The frame update stopped before its turn in the frame of the hand-over,
    // and the title holds none of its elements.
    EXPECT_EQ(title->m_FrameCount, frames);
    EXPECT_EQ(title->getChildrenCount(), 0u);
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    EXPECT_EQ(title->m_LoadingTip, nullptr);
    // A new builder, made by the battle's HUD, with nothing open.
    ASSERT_NE(CommonInterface::instance, nullptr);
    EXPECT_EQ(CommonInterface::instance->m_SelectBg, nullptr);
    title->release();
}

// The choices handed to a battle as a new run of the program has them, before
// any title sets one: the check runs in a fresh process of this test program.
TEST(RoadGlobals, TheChoicesHandedToABattleStartAtTheirLoadValues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool asLoaded = m_WhoSelect == 1 && m_WaveSelect == 0 && m_WhoFriendSelect == 0 &&
                                  d_bestconditionKind == 0 && isMusic == 1 && isSound == 1;
            std::exit(asLoaded ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
