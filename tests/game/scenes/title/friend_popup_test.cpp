// The friend popup: opened by a start button once a commander is above
// level 1, shown at once over the select popup with the four stored slots;
// rests counting down a second every 60 frames and rebuilding the popup at
// zero; the press and release of play alone, back and the slots; the
// play-alone question; a friend taken into the battle; and records that a
// Java side sends from its own thread.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/scene/Label.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/battle/units/Unit.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/FriendRecords.h"
#include "tests/game/scenes/title/SelectFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;
using namespace titletest;

namespace {

// The message popup's buttons (its origin lies at (122, 78)).
const Point kMessageNo(177, 103);
// Relative to that origin No is touched at (55, 25) and Yes at (269, 25): 50 in from No's left
// edge at 5 and 50 in from Yes's right edge at 319.
const Point kMessageYes(391, 103);

// Frames from the touch that starts a battle to the frame the battle runs.
constexpr int kLoadingFrames = 120;

// Height of slot i, counted from the top: 215, 173, 131 and 89 for slots 0 to 3.
float SlotY(int i) { return 215.0f - 42.0f * static_cast<float>(i); }

class FriendPopup : public SelectFixture {
protected:
    MainScene* title = nullptr;
    CommonInterface* popups = nullptr;
    JNIEnv* env = eng::JavaBridge::shared().env();

    // A returning player whose rifle is at level 2: the built-in friend is
    // a level 7 medic (7061).
    void start() {
        // The saves come before the title starts, because the title itself already asks for
        // friends once it finds a commander above level 1.
        data->TutoSave(1);
        data->WaveSave(20);  // every start button answers
        setLevels({2});
        title = startWithInput();
        popups = CommonInterface::get_instance();
    }
    // The select popup, then a start button: the friend popup comes, 30
    // frames before the friend tick's next multiple of 60.
    void openFriends(Point startButton = kStart1) {
        constexpr int kOpeningFrames = 26;  // openSelect and the tap
        // Solves tick + wait + 26 = 30 modulo 60. With the tick at 10, (10 + 26) % 60 is 36 and 90
        // - 36 gives 54 frames; 10 + 54 + 26 = 90, which leaves 30. Starting from 90 rather than
        // 30 keeps the difference positive for remainders up to 59.
        engine().step((90 - (popups->m_FriendTick + kOpeningFrames) % 60) % 60);
        openSelect();
        // Drops the request the title made at its start, so that requests() counts from the
        // opening tap.
        java().clear();
        audio().clear();
        tap(startButton);
        // Fails here if openSelect or tap ever takes another number of frames, before the
        // countdown tests go wrong in less obvious ways.
        EXPECT_EQ(popups->m_FriendTick % 60, 30);
    }
    // A slot as a slot build would leave it.
    void storeSlot(int f, const char* id, int code) {
        // In a stored code the last digit is the state, 1 available and 2 resting, the two before
        // it the class, and the rest the level: 30082 is level 30, class 8, resting. A code of 0
        // leaves the slot empty whatever its id.
        data->FriendListIDSave(id, f);
        data->FriendListInfoSave(code, f);
    }
    // Friend `id` rests for `left` seconds from now.
    void restFor(const char* id, int left) {
        // YourIDSave starts a full rest of 21600 s for the friend in a given slot, so slot 3 is
        // borrowed for the id and put back afterwards. For 3725 s left the clock goes back 17875
        // s, the rest starts there, and the clock returns, leaving 21600 - 17875 = 3725. Rests are
        // kept by id, so they outlast the borrowed slot.
        const std::string before = data->FriendListIDLoad(3);
        data->FriendListIDSave(id, 3);
        clock().advance(left - 21600);
        data->YourIDSave(3, false);
        clock().advance(21600 - left);
        data->FriendListIDSave(before.c_str(), 3);
    }
    // Plays the Java side on the test's own thread. The code is the stored one without its state
    // digit: 3008 for level 30, class 8. The local reference is released by hand, as no Java frame
    // returns here to do so.
    void send(int code, const char* id, int index) {
        jstring name = env->NewStringUTF(id);
        Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, code, name, index);
        env->DeleteLocalRef(name);
    }
    // Code 0 ends a batch of records; the tests then step one frame before they read the stored
    // slots.
    void close() { send(0, "", 0); }
    int requests() {
        int n = 0;
        for (const std::string& line : java().lines()) n += line == "PvpDataLoad()V";
        return n;
    }
    // Steps to the next frame whose friend tick is a multiple of 60, less
    // `early` frames.
    void stepToTick(int early = 0) {
        const int tick = popups->m_FriendTick;
        // Ranges from 1 to 60, so a tick already on a multiple goes to the next one. With the tick
        // at 57 and early at 6, the 3 frames left are too few; 63 - 6 = 57 frames lead to 6 before
        // the following multiple.
        int ahead = 60 - tick % 60;
        if (ahead <= early) ahead += 60;
        engine().step(ahead - early);
    }
    // The text of the label followed by those of its outlines; comparing with five() checks that
    // all five copies change together.
    static std::vector<std::string> texts(const ImageLabel* label) {
        std::vector<std::string> out{label->m_Label->getString()};
        for (eng::Label* s : label->m_Shadow) out.push_back(s->getString());
        return out;
    }
    static Strings five(const std::string& text) { return Strings(5, text); }
    static float scaleOf(const ImageDraw* d) { return d->m_Sprite->getScale(); }
    // The six buttons' scales: play alone, back, slots 0-3.
    std::vector<float> buttonScales() const {
        // The order here is what the press test's index refers to: slot i is at 2 + i.
        std::vector<float> out{scaleOf(popups->m_AloneButton), scaleOf(popups->m_FriendBackButton)};
        for (ImageDraw* b : popups->m_FriendButton) out.push_back(scaleOf(b));
        return out;
    }
    // The title answers the back key on release; the step lets it take effect and counts as one
    // frame in the timings below.
    void back() {
        engine().keyRelease(eng::KeyCode::Back);
        engine().step();
    }
};

}  // namespace

TEST_F(FriendPopup, AStartOpensItAtOnceOverTheSelectPopupAndAsksForFriendsAgain) {
    start();
    openFriends(kStart10);
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_EQ(m_WaveSelect, 10);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    EXPECT_TRUE(input()->isEnabled());
    ASSERT_NE(popups->m_FriendBg, nullptr);
    ASSERT_NE(popups->m_SelectBg, nullptr);  // stays beneath
    eng::Sprite* bg = popups->m_FriendBg->m_Sprite;
    EXPECT_EQ(imageOf(popups->m_FriendBg), "table_background.png");
    EXPECT_EQ(bg->getParent(), title);
    EXPECT_EQ(popups->m_Parent, title);
    EXPECT_EQ(bg->getPosition(), Point(284, 160));
    EXPECT_EQ(bg->getLocalZOrder(), 100);
    // No pop-in: full size on the frame of the touch.
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);
    EXPECT_EQ(bg->getNumberOfRunningActions(), 0);

    struct Element {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point position;
        Point anchor;
        int z;
    };
    const Element elements[] = {
        {"title", popups->m_FriendTitle, "title_friend.png", Point(230, 265), Point(0.5f, 0.5f), 101},
        {"play alone", popups->m_AloneButton, "button_alone.png", Point(372, 20), Point(0.5f, 0), 102},
        {"back", popups->m_FriendBackButton, "button_back.png", Point(5, 5), Point(0, 0), 102},
    };
    for (const Element& e : elements) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        EXPECT_EQ(imageOf(e.holder), e.image);
        EXPECT_EQ(e.holder->m_Sprite->getParent(), bg);
        EXPECT_EQ(e.holder->m_Sprite->getPosition(), e.position);
        EXPECT_EQ(e.holder->m_Sprite->getAnchorPoint(), e.anchor);
        EXPECT_EQ(e.holder->m_Sprite->getLocalZOrder(), e.z);
        EXPECT_EQ(opacityOf(e.holder), 255);
    }
}

TEST_F(FriendPopup, WithNoFriendDataItShowsFourGreyRowsWhoseButtonsNeverAnswer) {
    start();
    openFriends();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(popups->m_FriendRow[i], nullptr);
        EXPECT_EQ(imageOf(popups->m_FriendRow[i]), "list_friendtime.png");
        EXPECT_EQ(popups->m_FriendRow[i]->m_Sprite->getPosition(), Point(230, SlotY(i)));
        EXPECT_EQ(popups->m_FriendRow[i]->m_Sprite->getLocalZOrder(), 101);
        EXPECT_EQ(imageOf(popups->m_FriendButton[i]), "button_friendtime.png");
        EXPECT_EQ(popups->m_FriendButton[i]->m_Sprite->getPosition(), Point(387, SlotY(i)));
        // 254 looks like full opacity but marks a slot that can't be picked; 255 marks one that
        // can.
        EXPECT_EQ(opacityOf(popups->m_FriendButton[i]), 254);
        EXPECT_EQ(popups->m_FriendPortrait[i], nullptr);
        EXPECT_EQ(popups->m_FriendLevelLabel[i], nullptr);
        EXPECT_EQ(popups->m_FriendNameLabel[i], nullptr);
        EXPECT_EQ(popups->m_FriendTimeLabel[i], nullptr);
    }
    // Only play alone and back react.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        audio().clear();
        engine().touchDown(FriendSlotAt(i));
        engine().step();
        EXPECT_EQ(title->m_TouchButton, TB_NONE);
        EXPECT_TRUE(audio().lines().empty());
        EXPECT_FLOAT_EQ(scaleOf(popups->m_FriendButton[i]), 1.0f);
        engine().touchUp(FriendSlotAt(i));
        engine().step();
        EXPECT_EQ(title->m_PopupState, PS_FRIEND);
        EXPECT_EQ(m_WhoFriendSelect, 0);
    }
}

TEST_F(FriendPopup, SlotsShowAvailableAndRestingFriendsWithLevelNameAndRest) {
    start();
    storeSlot(0, "tellorine", 7061);
    storeSlot(1, "alice", 12021);
    storeSlot(2, "bob", 30082);
    // An id alone shows nothing: with code 0 the slot is drawn as empty.
    storeSlot(3, "old friend", 0);
    restFor("bob", 3725);
    // Opening stops at half a countdown second, so the rest still reads the full 3725 s: 1 hour, 2
    // minutes and 5 seconds.
    openFriends();

    struct Case {
        int slot;
        const char* row;
        const char* button;
        int opacity;
        const char* portrait;  // "" for none
        const char* level;
        const char* name;
        const char* rest;  // "" for none
    };
    const Case cases[] = {
        {0, "list_friend.png", "button_friend.png", 255, "cmd_medic1.png", "Lv.7", "tellorine", ""},
        {1, "list_friend.png", "button_friend.png", 255, "cmd_swat1.png", "Lv.12", "alice", ""},
        {2, "list_friendtime.png", "button_friendtime.png", 254, "cmd_hitman1.png", "Lv.30", "bob", "1:02:05"},
        {3, "list_friendtime.png", "button_friendtime.png", 254, "", "", "", ""},
    };
    eng::Sprite* bg = popups->m_FriendBg->m_Sprite;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const int i = c.slot;
        const float y = SlotY(i);
        EXPECT_EQ(imageOf(popups->m_FriendRow[i]), c.row);
        EXPECT_EQ(imageOf(popups->m_FriendButton[i]), c.button);
        EXPECT_EQ(opacityOf(popups->m_FriendButton[i]), c.opacity);
        if (std::string(c.portrait).empty()) {
            EXPECT_EQ(popups->m_FriendPortrait[i], nullptr);
            EXPECT_EQ(popups->m_FriendLevelLabel[i], nullptr);
            EXPECT_EQ(popups->m_FriendNameLabel[i], nullptr);
            EXPECT_EQ(popups->m_FriendTimeLabel[i], nullptr);
            continue;
        }
        const ImageDraw* portrait = popups->m_FriendPortrait[i];
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(imageOf(portrait), c.portrait);
        EXPECT_EQ(portrait->m_Sprite->getParent(), bg);
        EXPECT_EQ(portrait->m_Sprite->getPosition(), Point(100, y));
        EXPECT_FLOAT_EQ(portrait->m_Sprite->getScale(), 0.5f);
        EXPECT_EQ(portrait->m_Sprite->getLocalZOrder(), 101);

        const ImageLabel* level = popups->m_FriendLevelLabel[i];
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(texts(level), five(c.level));
        EXPECT_EQ(level->m_Label->getParent(), bg);
        EXPECT_EQ(level->m_Label->getPosition(), Point(30, y));
        EXPECT_EQ(level->m_Label->getAnchorPoint(), Point(0, 0.5f));
        EXPECT_EQ(level->m_Label->getLocalZOrder(), 103);
        EXPECT_EQ(level->m_Label->getFontName(), "fonts/orbitron-black.otf");
        EXPECT_FLOAT_EQ(level->m_Label->getFontSize(), 17.0f);
        EXPECT_EQ(level->m_Label->getColor(), eng::Color3B(0, 255, 228));
        EXPECT_EQ(level->m_Shadow[0]->getColor(), eng::Color3B(0, 0, 0));

        const ImageLabel* name = popups->m_FriendNameLabel[i];
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(texts(name), five(c.name));
        EXPECT_EQ(name->m_Label->getPosition(), Point(120, y));
        EXPECT_EQ(name->m_Label->getAnchorPoint(), Point(0, 0.5f));
        EXPECT_EQ(name->m_Label->getLocalZOrder(), 103);
        EXPECT_EQ(name->m_Label->getFontName(), "Marker Felt");
        EXPECT_FLOAT_EQ(name->m_Label->getFontSize(), 17.0f);
        EXPECT_EQ(name->m_Label->getColor(), eng::Color3B(255, 255, 255));

        const ImageLabel* rest = popups->m_FriendTimeLabel[i];
        // An available friend has a portrait, level and name but no countdown, so the label stays
        // null.
        if (std::string(c.rest).empty()) {
            EXPECT_EQ(rest, nullptr);
            continue;
        }
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(texts(rest), five(c.rest));
        EXPECT_EQ(popups->m_FriendCooldown[i], 3725);
        EXPECT_EQ(rest->m_Label->getPosition(), Point(387, y));
        EXPECT_EQ(rest->m_Label->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(rest->m_Label->getLocalZOrder(), 103);
        EXPECT_EQ(rest->m_Label->getFontName(), "Marker Felt");
    }
}

// A friend's id too long for its row is drawn smaller, outlines and all, so
// that it ends before the slot's button with its word or countdown; an id
// that fits keeps its size.
TEST_F(FriendPopup, AnIdTooLongForItsRowEndsBeforeTheSlotsButton) {
    start();
    const std::string longId(40, 'w');
    // The same id in an available and in a resting slot, since the name must clear either button.
    storeSlot(0, longId.c_str(), 12021);
    storeSlot(1, longId.c_str(), 30082);
    storeSlot(2, "alice", 7061);
    restFor(longId.c_str(), 3725);
    openFriends();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ImageLabel* name = popups->m_FriendNameLabel[i];
        ASSERT_NE(name, nullptr);
        const float scale = name->m_Label->getScale();
        const float end = name->m_Label->getBoundingBox().getMaxX();
        // At least 6 points stay free between the name and the button; the 0.01 allows for float
        // rounding in the scaled width.
        EXPECT_LE(end, popups->m_FriendButton[i]->m_Sprite->getBoundingBox().getMinX() - 6 + 0.01f);
        for (eng::Label* outline : name->m_Shadow) EXPECT_FLOAT_EQ(outline->getScale(), scale);
        if (i < 2)
            EXPECT_LT(scale, 1.0f);
        else
            EXPECT_FLOAT_EQ(scale, 1.0f);
    }
}

TEST_F(FriendPopup, ARestReadsHoursThenMinutesAndSecondsWithTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{3725, "1:02:05"}, {21600, "6:00:00"}, {21599, "5:59:59"},
                          {7, "0:00:07"},    {0, "0:00:00"},     {36000, "10:00:00"}};
    // Hours are neither padded nor limited to one digit: 36000 gives 10:00:00, while 21599 = 5 *
    // 3600 + 59 * 60 + 59 gives 5:59:59.
    for (const Case& c : cases) EXPECT_EQ(CommonInterface::FriendRestText(c.seconds), c.text) << c.seconds;
}

TEST_F(FriendPopup, ARestLosesOneSecondOnEverySixtiethFrameOfTheTitle) {
    start();
    storeSlot(1, "bob", 30082);
    restFor("bob", 3725);
    openFriends();
    const ImageLabel* rest = popups->m_FriendTimeLabel[1];
    ASSERT_NE(rest, nullptr);
    // From 30 past a multiple this runs 29 frames and stops one short of the tick.
    stepToTick(1);
    EXPECT_EQ(texts(rest), five("1:02:05"));
    engine().step();
    EXPECT_EQ(popups->m_FriendTick % 60, 0);
    EXPECT_EQ(texts(rest), five("1:02:04"));
    EXPECT_EQ(popups->m_FriendCooldown[1], 3724);
    // 59 frames change nothing and the 60th takes the next second. The label pointer from before
    // still serves, as the countdown rewrites the label in place.
    engine().step(59);
    EXPECT_EQ(texts(rest), five("1:02:04"));
    engine().step();
    EXPECT_EQ(texts(rest), five("1:02:03"));
    EXPECT_EQ(requests(), 1);  // no rebuild on the way
}

TEST_F(FriendPopup, ARestReachingZeroBuildsThePopupAnewWhereTheSlotWaitsAtZero) {
    start();
    storeSlot(0, "tellorine", 7061);
    storeSlot(1, "bob", 30082);
    restFor("bob", 1);
    openFriends();
    EXPECT_EQ(texts(popups->m_FriendTimeLabel[1]), five("0:00:01"));
    stepToTick(1);
    // Frames drive the shown countdown, but a rebuilt popup works out the rest from the clock;
    // without this advance it would find a second still left.
    clock().advance(1);  // the second the title counts down passes on the clock too
    engine().step();
    EXPECT_EQ(requests(), 2);
    ASSERT_NE(popups->m_FriendTimeLabel[1], nullptr);
    EXPECT_EQ(texts(popups->m_FriendTimeLabel[1]), five("0:00:00"));
    EXPECT_EQ(popups->m_FriendCooldown[1], 0);
    EXPECT_EQ(opacityOf(popups->m_FriendButton[1]), 254);
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_NE(popups->m_SelectBg, nullptr);
    // At zero it stays, and builds nothing more.
    engine().step(130);
    // Two more ticks pass in 130 frames. A count resting at zero must not set off a rebuild each
    // second.
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(texts(popups->m_FriendTimeLabel[1]), five("0:00:00"));

    // The answer to that request makes bob available in the stored slots,
    // not on the popup; the next popup shows him.
    send(3008, "bob", 0);
    close();
    engine().step();
    // Index 0 of an answer lands in slot 1, because slot 0 belongs to the built-in friend; the
    // sent 3008 is stored as 30081, available.
    EXPECT_EQ(data->FriendListInfoLoad(1), 30081);
    EXPECT_EQ(opacityOf(popups->m_FriendButton[1]), 254);
    back();
    engine().step(12);
    ASSERT_EQ(popups->m_FriendBg, nullptr);
    tap(kStart1);
    EXPECT_EQ(opacityOf(popups->m_FriendButton[1]), 255);
    EXPECT_EQ(popups->m_FriendTimeLabel[1], nullptr);
}

TEST_F(FriendPopup, ARestEndedBeforeThePopupWasBuiltShowsZeroAndNeverCountsOrAnswers) {
    start();
    storeSlot(0, "bob", 30082);  // stored as resting, but no rest is running
    openFriends();
    ASSERT_NE(popups->m_FriendTimeLabel[0], nullptr);
    EXPECT_EQ(texts(popups->m_FriendTimeLabel[0]), five("0:00:00"));
    // Crosses two ticks. A rebuild is set off by a count arriving at zero, not by one that was
    // zero from the start.
    engine().step(125);
    EXPECT_EQ(texts(popups->m_FriendTimeLabel[0]), five("0:00:00"));
    EXPECT_EQ(requests(), 1);
    audio().clear();
    tap(FriendSlotAt(0));
    EXPECT_TRUE(audio().lines().empty());
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_EQ(m_WhoFriendSelect, 0);
}

TEST_F(FriendPopup, ARestRunningOutWhileThePopupClosesLetsItClose) {
    start();
    storeSlot(0, "bob", 30082);
    restFor("bob", 1);
    openFriends();
    // Stops 6 frames before the tick; back() itself runs one, which leaves 5.
    stepToTick(6);
    back();  // the closing starts 5 frames before the rest runs out
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    engine().step(5);
    EXPECT_EQ(popups->m_FriendTick % 60, 0);
    EXPECT_EQ(popups->m_FriendCooldown[0], 0);
    // The count still falls to zero during the closing, yet asks for nothing, as a rebuild would
    // bring back a popup the player has just left.
    EXPECT_EQ(requests(), 1);
    engine().step(8);
    EXPECT_EQ(popups->m_FriendBg, nullptr);
    engine().step(60);
    EXPECT_EQ(popups->m_FriendBg, nullptr);
    EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
}

TEST_F(FriendPopup, ARestRunningOutUnderThePlayAloneQuestionRebuildsThePopupBeneathIt) {
    start();
    storeSlot(0, "bob", 30082);
    restFor("bob", 1);
    openFriends();
    tap(kFriendAlone);
    ASSERT_EQ(title->m_PopupState, PS_PLAY_ALONE);
    stepToTick();
    EXPECT_EQ(requests(), 2);
    ASSERT_NE(popups->m_FriendBg, nullptr);
    ASSERT_NE(popups->m_PopupBg, nullptr);
    // The rebuilt popup is added after the question but has z order 100 against 110, so the
    // question stays on top.
    EXPECT_GT(popups->m_PopupBg->m_Sprite->getLocalZOrder(), popups->m_FriendBg->m_Sprite->getLocalZOrder());
    EXPECT_EQ(title->m_PopupState, PS_PLAY_ALONE);
}

TEST_F(FriendPopup, ThePressRecordsPlayAloneBackAndAvailableSlotsWhateverTheirOpacity) {
    start();
    storeSlot(0, "tellorine", 7061);
    storeSlot(1, "alice", 12021);
    storeSlot(2, "bob", 30082);
    restFor("bob", 600);
    openFriends();
    // Play alone and back are not tested for opacity.
    popups->m_AloneButton->m_Sprite->setOpacity(100);
    popups->m_FriendBackButton->m_Sprite->setOpacity(100);
    struct Case {
        const char* what;
        Point at;
        int id;  // TB_NONE: nothing pressed
        int pressed;  // index into buttonScales(); -1 none
    };
    const Case cases[] = {
        {"play alone", kFriendAlone, TB_ALONE, 0},
        {"back", kFriendBack, TB_FRIEND_BACK, 1},
        {"slot 0", FriendSlotAt(0), TB_FRIEND, 2},
        {"slot 1", FriendSlotAt(1), TB_FRIEND + 1, 3},
        {"resting slot 2", FriendSlotAt(2), TB_NONE, -1},
        {"empty slot 3", FriendSlotAt(3), TB_NONE, -1},
        {"the row beside the button", InSelect(230, SlotY(1)), TB_NONE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio().clear();
        engine().touchDown(c.at);
        engine().step();
        EXPECT_EQ(title->m_TouchButton, c.id);
        std::vector<float> scales(6, 1.0f);
        if (c.pressed >= 0) scales[c.pressed] = 1.1f;
        const std::vector<float> now = buttonScales();
        for (int b = 0; b < 6; ++b) EXPECT_FLOAT_EQ(now[b], scales[b]) << b;
        EXPECT_EQ(audio().effects(), c.id == TB_NONE ? Strings() : Strings({"button1.wav"}));
        // Released outside the popup: only the six buttons shrink back.
        engine().touchUp(Point(2, 160));
        engine().step(13);
        EXPECT_EQ(title->m_TouchButton, TB_NONE);
        EXPECT_EQ(buttonScales(), std::vector<float>(6, 1.0f));
        EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    }
    EXPECT_EQ(m_WhoFriendSelect, 0);
    EXPECT_EQ(title->m_LoadingImage, nullptr);
}

TEST_F(FriendPopup, PressingOneButtonAndReleasingOverAnotherOnlyScalesTheSixBack) {
    start();
    storeSlot(0, "alice", 12021);
    openFriends();
    engine().touchDown(FriendSlotAt(0));
    // Both touches arrive before a frame runs. A release acts when it falls on the button recorded
    // by the press; slot 0 and play alone differ, so neither acts.
    engine().touchUp(kFriendAlone);
    engine().step();
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_EQ(m_WhoFriendSelect, 0);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    engine().step(12);
    EXPECT_EQ(buttonScales(), std::vector<float>(6, 1.0f));
}

TEST_F(FriendPopup, PlayAloneAsksFirstOverTheFriendPopup) {
    start();
    m_WhoFriendSelect = 3;  // left by an earlier battle
    openFriends(kStart10);
    tap(kFriendAlone);
    // The friend choice is cleared by the tap itself, before the question is answered; a stale 3
    // would otherwise send the third slot's friend along.
    EXPECT_EQ(m_WhoFriendSelect, 0);
    EXPECT_EQ(title->m_PopupState, PS_PLAY_ALONE);
    ASSERT_NE(popups->m_PopupBg, nullptr);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), LabelWarningText[PM_PLAY_ALONE * 3 + 1]);
    EXPECT_NE(popups->m_PopupYes, nullptr);
    EXPECT_NE(popups->m_FriendBg, nullptr);
    EXPECT_TRUE(input()->isEnabled());

    // No: back to the friend popup, input off for 0.5 s.
    tap(kMessageNo);
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_FALSE(input()->isEnabled());
    // The lock lasts 30 frames: the tap's own, these 28 and one more.
    engine().step(28);
    EXPECT_FALSE(input()->isEnabled());
    engine().step();
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(popups->m_PopupBg, nullptr);

    // The back key: back without a lock; pressed again while the question
    // still shrinks away, play alone asks nothing and leaves the popup
    // answering.
    tap(kFriendAlone);
    back();
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_TRUE(input()->isEnabled());
    tap(kFriendAlone);
    // The builder refuses a popup while the old one closes. The state must then stay at PS_FRIEND,
    // or the title would wait for an answer to a question that isn't there.
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    engine().step(12);
    EXPECT_EQ(popups->m_PopupBg, nullptr);

    // Yes: the battle without a friend, at the wave chosen before.
    tap(kFriendAlone);
    ASSERT_EQ(title->m_PopupState, PS_PLAY_ALONE);
    tap(kMessageYes);
    EXPECT_EQ(title->m_PopupState, PS_PLAY_ALONE);
    EXPECT_NE(title->m_LoadingImage, nullptr);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(kLoadingFrames - 1);
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(CCountFunc::instance->m_Wave, 10);
    EXPECT_EQ(m_WhoFriendSelect, 0);
}

TEST_F(FriendPopup, TheBackButtonClosesItWithALockAndTheBackKeyWithout) {
    start();
    openSelect();
    tap(PortraitAt(0));  // the rifle stays selected
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "back button" : "back key");
        tap(kStart1);
        ASSERT_EQ(title->m_PopupState, PS_FRIEND);
        if (button)
            tap(kFriendBack);
        else
            back();
        EXPECT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
        EXPECT_EQ(input()->isEnabled(), !button);
        // The closing: swell, shrink, gone 0.2 s after the touch's frame.
        engine().step(10);
        ASSERT_NE(popups->m_FriendBg, nullptr);
        engine().step();
        EXPECT_EQ(popups->m_FriendBg, nullptr);
        engine().step(17);
        // The popup is gone after 12 frames but the button's lock runs on to frame 30: 1 + 10 + 1
        // + 17 = 29 are past here.
        EXPECT_EQ(input()->isEnabled(), !button);
        engine().step();
        EXPECT_TRUE(input()->isEnabled());
        EXPECT_NE(popups->m_SelectBg, nullptr);
        EXPECT_EQ(m_WhoSelect, 1);
    }
}

TEST_F(FriendPopup, APickedFriendRestsAtOnceAndJoinsTheBattle) {
    start();
    storeSlot(0, "tellorine", 7061);
    storeSlot(1, "alice", 12021);
    openFriends(kStart10);
    tap(FriendSlotAt(1));
    // Slots are stored counting from 1, as 0 means no friend: slot 1 gives 2.
    EXPECT_EQ(m_WhoFriendSelect, 2);
    // A full rest of six hours begins at the pick, before the battle has loaded.
    EXPECT_EQ(data->YourIDLoad("alice"), 21600);
    EXPECT_EQ(data->YourIDLoad("tellorine"), 0);
    EXPECT_EQ(title->m_PopupState, PS_FRIEND);
    EXPECT_NE(title->m_LoadingImage, nullptr);
    EXPECT_NE(popups->m_FriendBg, nullptr);  // under the loading screen
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(m_WaveSelect, 10);

    // The title and its builder are gone once the battle runs, so title and popups must not be
    // read after this.
    engine().step(kLoadingFrames - 1);
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(CCountFunc::instance->m_Wave, 10);
    // The builder went with the title; the battle's own has no friend popup.
    EXPECT_EQ(CommonInterface::get_instance()->m_FriendBg, nullptr);
    int friends = 0;
    // The 02 in alice's code 12021 is the class looked for here, so the count tells whether she
    // joined, and just once.
    for (CUnit* u : CUnitManager::instance->m_UnitList)
        if (u->m_Team == TEAM_A && u->m_Category == 0 && u->m_Class == 2) ++friends;
    EXPECT_EQ(friends, 1);
}

TEST_F(FriendPopup, ASlotPressTakesTheFriendStoredInTheSlotNow) {
    start();
    storeSlot(0, "tellorine", 7061);
    storeSlot(1, "alice", 12021);
    storeSlot(2, "carol", 5031);
    openFriends();
    // An answer since the popup was drawn: slot 2 now holds dave.
    send(1202, "alice", 0);
    // Indexes 0 to 2 fill slots 1 to 3, so dave takes slot 2 and carol moves to slot 3 while the
    // popup still shows her in slot 2.
    send(704, "dave", 1);
    send(503, "carol", 2);
    close();
    engine().step();
    ASSERT_EQ(data->FriendListIDLoad(2), "dave");
    EXPECT_EQ(texts(popups->m_FriendNameLabel[2]), five("carol"));
    tap(FriendSlotAt(2));
    EXPECT_EQ(m_WhoFriendSelect, 3);
    // The pick reads the stored slot and not the drawn name, so the rest goes to the friend who
    // will join.
    EXPECT_EQ(data->YourIDLoad("dave"), 21600);
    EXPECT_EQ(data->YourIDLoad("carol"), 0);
}

// A Java side that answers each request from a thread of its own, a little
// later, the way the app's does.
TEST_F(FriendPopup, RecordsFromTheJavaSidesOwnThreadFillTheSlotsTheNextPopupShows) {
    // Guards answers, the list of threads. The threads themselves never take it, so joinAnswers
    // can hold it while waiting for them.
    std::mutex mutex;
    std::vector<std::thread> answers;
    JNIEnv* javaEnv = env;
    // The handler captures mutex and answers by reference, so it must be taken away before this
    // test's locals go.
    eng::JavaEnvStandIn::shared().registerVoidMethod(AppActivity::ClassPath, "PvpDataLoad", "()V",
                                                 [&](const std::vector<jint>&) {
                                                     std::lock_guard<std::mutex> lock(mutex);
                                                     // The thread may outlive the call that starts it, so
                                                     // it takes a copy of the environment pointer and
                                                     // refers to nothing in that call.
                                                     answers.emplace_back([javaEnv]() {
                                                         const char* ids[] = {"alice", "bob"};
                                                         const int codes[] = {1202, 3008};
                                                         for (int k = 0; k < 2; ++k) {
                                                             jstring name = javaEnv->NewStringUTF(ids[k]);
                                                             Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(
                                                                 javaEnv, nullptr, codes[k], name, k);
                                                             javaEnv->DeleteLocalRef(name);
                                                         }
                                                         Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(
                                                             javaEnv, nullptr, 0, nullptr, 0);
                                                     });
                                                 });
    // Called three times over the same list, hence the joinable test: threads already joined stay
    // in it, and joining one again would throw.
    auto joinAnswers = [&]() {
        std::lock_guard<std::mutex> lock(mutex);
        for (std::thread& t : answers)
            if (t.joinable()) t.join();
    };
    start();  // the title asks: the rifle is at level 2
    // Waits until the whole batch has been sent; the step that follows lets the game's side take
    // it into the slots.
    joinAnswers();
    engine().step();
    EXPECT_EQ(data->FriendListIDLoad(0), "tellorine");
    EXPECT_EQ(data->FriendListInfoLoad(1), 12021);
    EXPECT_EQ(data->FriendListInfoLoad(2), 30081);
    EXPECT_EQ(data->FriendListInfoLoad(3), 0);
    openSelect();
    tap(kStart1);
    joinAnswers();
    engine().step();
    EXPECT_EQ(opacityOf(popups->m_FriendButton[2]), 255);
    EXPECT_EQ(texts(popups->m_FriendNameLabel[2]), five("bob"));
    EXPECT_EQ(imageOf(popups->m_FriendPortrait[2]), "cmd_hitman1.png");
    EXPECT_EQ(eng::JavaEnvStandIn::shared().localRefCount(), 0);
    leaveOut("PvpDataLoad", "()V");
    // After leaveOut no request can start another thread, so this last join gets them all;
    // destroying a thread still joinable would end the program.
    joinAnswers();
}
