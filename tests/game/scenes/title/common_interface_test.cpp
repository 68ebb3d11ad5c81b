// The popup builder and its message popup.
#include <string>

#include "engine/action/Actions.h"
#include "engine/platform/DeviceLanguage.h"
#include "game/app/FontPath.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;

namespace {

// Drives the builder singleton directly on a bare scene, with no title around it. The scene starts
// without children, so onScene() counts popups plus whatever a test adds itself.
class MessagePopup : public titletest::TitleFixture {
protected:
    eng::Scene* scene = nullptr;
    CommonInterface* popups = nullptr;

    void SetUp() override {
        scene = eng::Scene::create();
        engine().runScene(scene);
        popups = CommonInterface::get_instance();
    }
    // Popup sprites on the scene (the background with its children).
    size_t onScene() const { return scene->getChildrenCount(); }
    // Types 6 and 10 to 18 carry a single OK button; the others in the table, such as 5, 9 or 19,
    // carry No and Yes.
    static bool isOkOnly(int type) { return type == 6 || (type >= 10 && type <= 18); }
};

}  // namespace

TEST_F(MessagePopup, EveryTypeShowsItsTextAndItsButtons) {
    for (int type = 0; type < 20; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        // Each pass deletes its popup at the end, because an open one would refuse the next type.
        popups->CreatePopup(scene, type);
        ASSERT_NE(popups->m_PopupBg, nullptr);
        eng::Sprite* bg = popups->m_PopupBg->m_Sprite;
        EXPECT_EQ(popups->m_Parent, scene);
        EXPECT_EQ(bg->getParent(), scene);
        EXPECT_EQ(imageOf(popups->m_PopupBg), "yesno_background.png");
        EXPECT_EQ(bg->getPosition(), Point(284, 160));
        EXPECT_EQ(bg->getLocalZOrder(), 110);
        // No frame has run since the call, so the pop-in still stands at its first value.
        EXPECT_FLOAT_EQ(bg->getScale(), 0.0f);

        eng::Label* text = popups->m_PopupText->m_Label;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getParent(), bg);
        // The table is flat with three languages per type and English second: type 6 reads entry
        // 19.
        EXPECT_EQ(text->getString(), LabelWarningText[type * 3 + 1]);
        EXPECT_EQ(text->getFontName(), FontPath[1]);
        EXPECT_FLOAT_EQ(text->getFontSize(), 14.0f);
        EXPECT_EQ(text->getPosition(), Point(162, 100));
        EXPECT_EQ(text->getLocalZOrder(), 103);

        ASSERT_NE(popups->m_PopupNo, nullptr);
        eng::Sprite* no = popups->m_PopupNo->m_Sprite;
        EXPECT_EQ(no->getParent(), bg);
        EXPECT_EQ(no->getLocalZOrder(), 111);
        if (isOkOnly(type)) {
            // An OK-only popup keeps its one button in m_PopupNo, with the yes image, and leaves
            // m_PopupYes null; code that looks for OK in m_PopupYes finds nothing.
            EXPECT_EQ(popups->m_PopupYes, nullptr);
            EXPECT_EQ(imageOf(popups->m_PopupNo), "button_yes.png");  // the one OK button
            EXPECT_EQ(no->getAnchorPoint(), Point(0.5f, 0));
            EXPECT_EQ(no->getPosition(), Point(162, 5));
        } else {
            EXPECT_EQ(imageOf(popups->m_PopupNo), "button_no.png");
            EXPECT_EQ(no->getAnchorPoint(), Point(0, 0));
            EXPECT_EQ(no->getPosition(), Point(5, 5));
            ASSERT_NE(popups->m_PopupYes, nullptr);
            eng::Sprite* yes = popups->m_PopupYes->m_Sprite;
            EXPECT_EQ(imageOf(popups->m_PopupYes), "button_yes.png");
            EXPECT_EQ(yes->getParent(), bg);
            EXPECT_EQ(yes->getAnchorPoint(), Point(1, 0));
            // The right edge at 319 mirrors No's left edge at 5 around the text's centre: 162 +
            // 157 = 319 and 162 - 157 = 5.
            EXPECT_EQ(yes->getPosition(), Point(319, 5));
        }
        // DeletePopup skips the closing animation: the pointers are null and the scene is empty
        // before another frame runs.
        popups->DeletePopup();
        EXPECT_EQ(popups->m_PopupBg, nullptr);
        EXPECT_EQ(popups->m_PopupText, nullptr);
        EXPECT_EQ(popups->m_PopupYes, nullptr);
        EXPECT_EQ(popups->m_PopupNo, nullptr);
        EXPECT_EQ(onScene(), 0u);
    }
}

TEST_F(MessagePopup, TextAndFontFollowTheDeviceLanguage) {
    struct Case {
        const char* language;
        int index;
    };
    // A language outside the three, here French, falls back to index 1. The same builder serves
    // all four cases, so the language must be read at each creation.
    for (const Case& c : {Case{"ko", 0}, Case{"en", 1}, Case{"ja", 2}, Case{"fr", 1}}) {
        SCOPED_TRACE(c.language);
        eng::DeviceLanguage::setCurrent(c.language);
        popups->CreatePopup(scene, PM_RATE_GAME);
        EXPECT_EQ(popups->m_PopupText->m_Label->getString(), LabelWarningText[PM_RATE_GAME * 3 + c.index]);
        EXPECT_EQ(popups->m_PopupText->m_Label->getFontName(), FontPath[c.index]);
        popups->DeletePopup();
    }
}

TEST_F(MessagePopup, PopsInWithABounceOverFourTenthsOfASecond) {
    popups->CreatePopup(scene, PM_EXIT_GAME);
    eng::Sprite* bg = popups->m_PopupBg->m_Sprite;
    // 12 + 11 + 1 = 24 frames, 0.4 s at 60 frames a second; frame 23 is still short of full size.
    engine().step(12);
    EXPECT_GT(bg->getScale(), 0.0f);
    engine().step(11);
    EXPECT_LT(bg->getScale(), 1.0f);
    engine().step(1);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);
}

TEST_F(MessagePopup, AnOpenOrClosingPopupRefusesANewOneButTakesItsParent) {
    eng::Layer* other = eng::Layer::create();
    scene->addChild(other);
    popups->CreatePopup(scene, PM_EXIT_GAME);
    ImageDraw* first = popups->m_PopupBg;
    engine().step(30);

    // This type has no Yes button, so a Yes that is still there shows that the old popup was kept
    // whole while m_Parent alone moved on.
    popups->CreatePopup(other, PM_NOT_ENOUGH_CASH);
    EXPECT_EQ(popups->m_PopupBg, first);
    EXPECT_EQ(popups->m_Parent, other);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
    EXPECT_NE(popups->m_PopupYes, nullptr);

    popups->ClosePopup();
    // Closing takes 12 frames: six swelling to 1.2, then six shrinking before the popup is
    // deleted.
    engine().step(6);
    EXPECT_FLOAT_EQ(first->m_Sprite->getScale(), 1.2f);
    popups->CreatePopup(scene, PM_NOT_ENOUGH_CASH);
    engine().step(5);
    EXPECT_EQ(popups->m_PopupBg, first);  // still closing, still refusing
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
    engine().step(1);  // 0.2 s
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_EQ(popups->m_PopupNo, nullptr);
    EXPECT_EQ(onScene(), 1u);  // only the other layer

    popups->CreatePopup(scene, PM_NOT_ENOUGH_CASH);
    ASSERT_NE(popups->m_PopupBg, nullptr);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Not enough cashs.");
    EXPECT_EQ(popups->m_PopupYes, nullptr);
}

TEST_F(MessagePopup, ATypeOutsideTheMessageTableIsRefusedQuietly) {
    // The values just outside 0 to 19 on both sides, and one far past the end.
    for (int type : {-1, 20, 1000}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        popups->CreatePopup(scene, type);
        EXPECT_EQ(popups->m_PopupBg, nullptr);
        EXPECT_EQ(popups->m_PopupText, nullptr);
        EXPECT_EQ(onScene(), 0u);
        EXPECT_EQ(popups->m_Parent, scene);
    }
    // The refusal leaves nothing behind that blocks the next message.
    popups->CreatePopup(scene, PM_EXIT_GAME);
    ASSERT_NE(popups->m_PopupBg, nullptr);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
}

TEST_F(MessagePopup, DeleteWithNothingOpenDoesNothingAndCloseWithNothingOpenNeither) {
    popups->DeletePopup();
    popups->ClosePopup();
    // Longer than the 12 frames of a closing, so a sequence started by mistake would have reached
    // its end.
    engine().step(20);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_EQ(onScene(), 0u);
}

// A battle left within 0.2 s of answering its review request takes the
// popup's node away before the closing animation ends; the builder, which
// the next title keeps, must neither refuse its next message nor touch the
// freed sprites.
TEST_F(MessagePopup, APopupWhoseSceneWentAwayWhileClosingNoLongerBlocks) {
    eng::Layer* hud = eng::Layer::create();
    scene->addChild(hud);
    popups->CreatePopup(hud, PM_RATE_GAME);
    engine().step(30);
    popups->ClosePopup();
    // Three of the 12 closing frames run, so the step that would clear the builder's pointers is
    // never reached.
    engine().step(3);
    engine().director()->replaceScene(eng::Scene::create());
    engine().step(2);  // the battle scene and its layer are freed
    // The builder still holds its pointers here although the sprites are gone; the test checks the
    // pointer and leaves m_Sprite alone.
    ASSERT_NE(popups->m_PopupBg, nullptr);

    eng::Scene* title = eng::Scene::create();
    engine().director()->replaceScene(title);
    engine().step();
    popups->CreatePopup(title, PM_EXIT_GAME);
    ASSERT_NE(popups->m_PopupBg, nullptr);
    EXPECT_EQ(popups->m_PopupBg->m_Sprite->getParent(), title);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
    CommonInterface::releaseinstance();
    EXPECT_EQ(title->getChildrenCount(), 0u);
}

TEST_F(MessagePopup, ReleaseRemovesWhatIsShownAndTheNextBuilderStartsAfresh) {
    CommonInterface::releaseinstance();  // none yet after the fixture: nothing happens
    // SetUp made a builder, which the first call frees; this second call meets a null instance.
    CommonInterface::releaseinstance();
    popups = CommonInterface::get_instance();
    // Values other than the defaults, so that a builder carried over would show in the checks on
    // fresh.
    popups->m_HelpPage = 3;
    popups->m_FriendTick = 99;
    popups->CreatePopup(scene, PM_PLAY_ALONE);
    EXPECT_EQ(onScene(), 1u);
    CommonInterface::releaseinstance();
    EXPECT_EQ(CommonInterface::instance, nullptr);
    EXPECT_EQ(onScene(), 0u);

    CommonInterface* fresh = CommonInterface::get_instance();
    EXPECT_EQ(fresh->m_HelpPage, 0);
    EXPECT_EQ(fresh->m_FriendTick, 0);
    EXPECT_EQ(fresh->m_PopupBg, nullptr);
    EXPECT_EQ(fresh->m_Parent, nullptr);
    EXPECT_NE(fresh->m_DataManager, nullptr);
    EXPECT_NE(fresh->m_ImageLoading, nullptr);
    EXPECT_NE(fresh->m_AnimationManager, nullptr);
}

TEST_F(MessagePopup, ReleaseDuringTheClosingAnimationRemovesThePopupAtOnce) {
    popups->CreatePopup(scene, PM_EXIT_GAME);
    popups->ClosePopup();
    // Five of the 12 closing frames, so seven are still due when the builder is freed.
    engine().step(5);
    CommonInterface::releaseinstance();
    EXPECT_EQ(onScene(), 0u);
    engine().step(20);  // the stopped closing sequence never calls into the freed builder
    EXPECT_EQ(onScene(), 0u);
}
