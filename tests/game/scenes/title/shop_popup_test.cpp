// The shop: gold packs sized by the commander levels and bought with bucks,
// bucks packs ordered from the store, the not-enough-bucks message over it,
// the way in from the not-enough-gold question, and its closing.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "game/app/AppGlobals.h"
#include "game/app/FontPath.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;

namespace {

// Window points of the title's shop button and of the shop's buttons (the
// shop's origin lies at (54, 10) on a 568 x 320 window).
const Point kShopButton(314, 35);
// The back button hangs at (230, 5) on the shop with its anchor at the bottom centre, so its foot
// is at (284, 15) in the window. The tap point lies 22 higher, inside the button.
const Point kBack(284, 37);
// Centres of the pack buttons, top row first: shop positions (130, 210 - 60 * j) and (330, 210 -
// 60 * j) moved by the origin. Pack 1 of the gold column is at (130, 150), which gives (184, 160).
// If the shop's layout or origin changes, these points must move with it.
const Point kGold[3] = {Point(184, 220), Point(184, 160), Point(184, 100)};
const Point kBucks[3] = {Point(384, 220), Point(384, 160), Point(384, 100)};
// The message popup's single OK button (origin (122, 78)).
const Point kMessageOk(284, 103);
// The not-enough-gold question's yes button.
const Point kMessageYes(391, 103);

// Gold in each pack when the commander levels add up to 1, which is the state a test starts in
// unless it calls setLevels. Higher sums scale these amounts, while the prices below stay the same
// at any sum.
const int kGoldBase[3] = {3000, 31000, 330000};
const int kGoldPrice[3] = {10, 100, 1000};

// Starts each test on a running title with input on and with the recorders for sounds and Java
// calls empty. Taps go through the engine, so a test sees the same touch, state and popup handling
// as a player. Results are read from the title, the popup builder and the stored data.
class ShopPopup : public titletest::TitleFixture {
protected:
    // Fetched again for each test in SetUp. The fixture does not own them and deletes none of
    // them.
    MainScene* title = nullptr;
    CommonInterface* popups = nullptr;
    DataManager* data = nullptr;

    // The images must exist before SetUp starts the title. Their size also sets where a tap
    // counts: 190 x 50 around (184, 220) covers x 89 to 279 and y 195 to 245, so it stays clear of
    // the next row, which ends at y 185, and of the bucks column, which starts at x 289.
    ShopPopup() {
        engine().writePng("shop_title.png", 200, 36);
        engine().writePng("button_shopgold.png", 190, 50);
        engine().writePng("button_shopbuck.png", 190, 50);
    }
    void SetUp() override {
        data = DataManager::get_instance();
        title = startLaterTitle();
        engine().step(30);  // input is back
        popups = CommonInterface::get_instance();
        // Drops whatever starting the title recorded, so that later checks on sounds and Java
        // calls see what the shop did and nothing earlier.
        audio().clear();
        java().clear();
    }
    // Needs a title with no popup up. Tests that open the shop several times must first take it
    // down and set m_PopupState back to PS_NONE.
    void open() {
        tap(kShopButton);
        engine().step(24);  // popped in
    }
    // The key acts on its release, and one frame is enough for the title to handle it.
    void back() {
        engine().keyRelease(eng::KeyCode::Back);
        engine().step();
    }
    // The shop's state right now, to see that something left it alone.
    std::vector<const void*> shopHandles() const {
        // Addresses of all 21 parts. Equal lists before and after an action mean that no part was
        // removed or built anew, and a list of nulls means the shop is gone. Texts are not
        // covered, so a changed caption has to be checked on its own.
        std::vector<const void*> h = {popups->m_ShopBg.get(), popups->m_ShopTitle.get(),
                                      popups->m_ShopBackButton.get()};
        for (int j = 0; j < 3; ++j) {
            h.push_back(popups->m_ShopGoldButton[j].get());
            h.push_back(popups->m_ShopGoldLabel[j].get());
            h.push_back(popups->m_ShopGoldPriceLabel[j].get());
            h.push_back(popups->m_ShopBuckButton[j].get());
            h.push_back(popups->m_ShopBuckLabel[j].get());
            h.push_back(popups->m_ShopBuckPriceLabel[j].get());
        }
        return h;
    }
    // An ImageLabel draws its outline with extra labels that hold the same text. Each of them must
    // follow a change, or the old number would show behind the new one.
    static void expectAllLabels(const ImageLabel* label, const std::string& text) {
        EXPECT_EQ(textOf(label), text);
        for (eng::Label* shadow : label->m_Shadow) EXPECT_EQ(shadow->getString(), text);
    }
    // Both counters of the title show the stored gold and bucks.
    void expectCounters(int gold, int bucks) {
        // Storing a value with GSave or CSave does not refresh the counters by itself, so this
        // check passes only after an action that both changed the data and redrew the title.
        EXPECT_EQ(data->GLoad(), gold);
        EXPECT_EQ(data->CLoad(), bucks);
        expectAllLabels(title->m_GoldLabel, std::to_string(gold) + " G");
        expectAllLabels(title->m_BuckLabel, std::to_string(bucks) + " B");
    }
    // The stored gold and bucks, with the counters left as they were.
    void expectUntouched(int gold, int bucks, const std::string& goldText, const std::string& bucksText) {
        // Takes the counter texts separately because they may differ from the stored values: a
        // test that calls CSave after the title was drawn leaves the old number on screen.
        EXPECT_EQ(data->GLoad(), gold);
        EXPECT_EQ(data->CLoad(), bucks);
        EXPECT_EQ(textOf(title->m_GoldLabel), goldText);
        EXPECT_EQ(textOf(title->m_BuckLabel), bucksText);
    }
    // The holder must have a loaded image, as its sprite is null otherwise.
    float scaleOf(const ImageDraw* d) const { return d->m_Sprite->getScale(); }
};

}  // namespace

TEST_F(ShopPopup, TheShopButtonOpensTheTableWithItsPacksAndBackButton) {
    // No frames are run after this tap, so the checks up to the scale see the shop just as its
    // pop-in begins: state, parent and position are already final.
    tap(kShopButton);
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    ASSERT_NE(popups->m_ShopBg, nullptr);
    eng::Sprite* bg = popups->m_ShopBg->m_Sprite;
    EXPECT_EQ(popups->m_Parent, title);
    EXPECT_EQ(bg->getParent(), title);
    EXPECT_EQ(imageOf(popups->m_ShopBg), "table_background.png");
    EXPECT_EQ(bg->getPosition(), Point(284, 160));
    EXPECT_EQ(bg->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(bg->getLocalZOrder(), 100);
    EXPECT_LT(bg->getScale(), 1.0f);  // popping in
    engine().step(24);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);
    // Opening the shop asks nothing of the Java side; the store is contacted when a bucks pack is
    // tapped.
    EXPECT_TRUE(java().lines().empty());

    struct Element {
        std::string what;
        ImageDraw* holder;
        const char* image;
        Point position;
        Point anchor;
        int z;
    };
    std::vector<Element> elements = {
        {"title", popups->m_ShopTitle, "shop_title.png", Point(230, 265), Point(0.5f, 0.5f), 100},
        {"back", popups->m_ShopBackButton, "button_back.png", Point(230, 5), Point(0.5f, 0), 100},
    };
    for (int j = 0; j < 3; ++j) {
        // Rows at 210, 150 and 90 within the shop, shared by both columns. The pack buttons lie
        // one z step above the title and back button.
        const float y = 210.0f - 60.0f * j;
        elements.push_back({"gold " + std::to_string(j), popups->m_ShopGoldButton[j], "button_shopgold.png",
                            Point(130, y), Point(0.5f, 0.5f), 101});
        elements.push_back({"bucks " + std::to_string(j), popups->m_ShopBuckButton[j], "button_shopbuck.png",
                            Point(330, y), Point(0.5f, 0.5f), 101});
    }
    // Title, back button and six packs make eight children. The captions are not counted here
    // because they hang on their buttons.
    EXPECT_EQ(bg->getChildrenCount(), elements.size());
    for (const Element& e : elements) {
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        eng::Sprite* s = e.holder->m_Sprite;
        EXPECT_EQ(s->getParent(), bg);
        EXPECT_EQ(imageOf(e.holder), e.image);
        EXPECT_EQ(s->getPosition(), e.position);
        EXPECT_EQ(s->getAnchorPoint(), e.anchor);
        EXPECT_EQ(s->getLocalZOrder(), e.z);
        EXPECT_EQ(s->getOpacity(), 255);
    }
}

TEST_F(ShopPopup, EachPackButtonCarriesItsAmountAndPriceInTheEnglishFont) {
    // Set before open(), since the captions get their font and text while the shop is being built.
    eng::DeviceLanguage::setCurrent("ja");  // captions stay English
    open();
    struct Caption {
        std::string what;
        ImageLabel* label;
        ImageDraw* button;
        std::string text;
        Point position;
        Point anchor;
    };
    const char* const money[3] = {"$0.99", "$9.99", "$29.99"};
    const char* const bucks[3] = {"10 B", "200 B", "1000 B"};
    std::vector<Caption> captions;
    // Amounts are anchored on their left edge at x 40 and prices on their right edge at x 180, so
    // longer numbers grow towards the middle of the 190 wide button. Gold packs put the two on
    // separate heights, 28 and 11, while bucks packs keep both at 21.
    for (int j = 0; j < 3; ++j) {
        const std::string n = std::to_string(j);
        captions.push_back({"gold amount " + n, popups->m_ShopGoldLabel[j], popups->m_ShopGoldButton[j],
                            std::to_string(kGoldBase[j]), Point(40, 28), Point(0, 0.5f)});
        captions.push_back({"gold price " + n, popups->m_ShopGoldPriceLabel[j], popups->m_ShopGoldButton[j],
                            std::to_string(kGoldPrice[j]) + " B", Point(180, 11), Point(1, 0.5f)});
        captions.push_back({"bucks amount " + n, popups->m_ShopBuckLabel[j], popups->m_ShopBuckButton[j], bucks[j],
                            Point(40, 21), Point(0, 0.5f)});
        captions.push_back({"bucks price " + n, popups->m_ShopBuckPriceLabel[j], popups->m_ShopBuckButton[j],
                            money[j], Point(180, 21), Point(1, 0.5f)});
    }
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.label, nullptr);
        eng::Label* main = c.label->m_Label;
        // A child of its button, so a pressed button scales its captions.
        EXPECT_EQ(main->getParent(), c.button->m_Sprite);
        expectAllLabels(c.label, c.text);
        EXPECT_EQ(main->getFontName(), FontPath[1]);
        EXPECT_FLOAT_EQ(main->getFontSize(), 15.0f);
        EXPECT_EQ(main->getPosition(), c.position);
        EXPECT_EQ(main->getAnchorPoint(), c.anchor);
        EXPECT_EQ(main->getLocalZOrder(), 103);
        EXPECT_EQ(main->getOpacity(), 255);
        for (eng::Label* shadow : c.label->m_Shadow) EXPECT_EQ(shadow->getParent(), c.button->m_Sprite);
    }
    // Each button holds its two captions with their outlines.
    for (int j = 0; j < 3; ++j) {
        // Two captions of five labels each: the main one and four for its outline.
        EXPECT_EQ(popups->m_ShopGoldButton[j]->m_Sprite->getChildrenCount(), 10u);
        EXPECT_EQ(popups->m_ShopBuckButton[j]->m_Sprite->getChildrenCount(), 10u);
    }
}

// The same truncated product on the label and in the purchase.
TEST_F(ShopPopup, GoldPacksGrowWithTheSumOfTheCommanderLevels) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int total;
        int gold[3];
    };
    // The amounts follow base * (1 + 0.05 * (sum - 1)), cut to a whole number. A sum of 2 gives
    // 3000 * 1.05 = 3150, and 240 gives 3000 * 12.95 = 38850. A sum of 4 should give 3450, but the
    // computed product ends just below it and is cut to 3449. Rounding, or a change in the order
    // of the calculation, would alter these figures and fail here.
    const Case cases[] = {
        {"a new player", {}, 1, {3000, 31000, 330000}},
        {"two levels", {1, 1}, 2, {3150, 32550, 346500}},
        {"a sum of 4 falls one short", {2, 0, 1, 0, 0, 0, 0, 1}, 4, {3449, 35650, 379499}},
        {"a sum of 9", {3, 2, 2, 2}, 9, {4200, 43400, 461999}},
        {"every kind at 30", {30, 30, 30, 30, 30, 30, 30, 30}, 240, {38850, 401450, 4273500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Levels are stored before open(), so the captions it builds use the new sum.
        setLevels(c.levels);
        EXPECT_EQ(TotalCommanderLevel(), c.total);
        // Exactly the three prices together, 10 + 100 + 1000, so buying each pack once must end at
        // 0 bucks.
        data->CSave(1110);
        data->GSave(0);
        open();
        int gold = 0;
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(testing::Message() << "pack " << j);
            // The calculation, the caption and the gold actually credited are compared with the
            // same expected number, so a player gets what the button promised. The stored gold is
            // checked as a running total because the purchases add up.
            EXPECT_EQ(CommonInterface::ShopGoldAmount(j, c.total), c.gold[j]);
            EXPECT_EQ(textOf(popups->m_ShopGoldLabel[j]), std::to_string(c.gold[j]));
            tap(kGold[j]);
            gold += c.gold[j];
            EXPECT_EQ(data->GLoad(), gold);
        }
        EXPECT_EQ(data->CLoad(), 0);
        // Takes the shop down at once, without the closing animation, and resets the title's state
        // by hand so that the next round can open it again.
        popups->DeleteShopPopup();
        title->m_PopupState = PS_NONE;
    }
}

// The sum is 1 + 3 = 4, not 3. A sum of at least 1 keeps the growth factor at 1 or more, so a pack
// does not drop below its base amount.
TEST_F(ShopPopup, TheKindNeverLockedMakesTheSumAtLeastOne) {
    setLevels({0, 0, 0, 0, 0, 0, 0, 3});  // a stored 0 for the first kind reads as 1
    EXPECT_EQ(TotalCommanderLevel(), 4);
    EXPECT_EQ(data->CLVLoad(0), 1);
}

TEST_F(ShopPopup, AGoldPackTakesItsBucksAndGivesItsGoldAtOnceAndTheShopStays) {
    struct Case {
        int pack;
        int bucks;
        int gold;
    };
    // Exactly the price, and more than it.
    const Case cases[] = {{0, 10, 500}, {1, 250, 0}, {2, 1000, 7}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack);
        data->CSave(c.bucks);
        data->GSave(c.gold);
        const std::vector<const void*> before = shopHandles();
        audio().clear();
        tap(kGold[c.pack]);
        expectCounters(c.gold + kGoldBase[c.pack], c.bucks - kGoldPrice[c.pack]);
        EXPECT_EQ(title->m_PopupState, PS_SHOP);
        EXPECT_EQ(shopHandles(), before);
        EXPECT_EQ(textOf(popups->m_ShopGoldLabel[c.pack]), std::to_string(kGoldBase[c.pack]));
        EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));  // the press, nothing more
        // A gold purchase is settled locally, so it takes no input lock, unlike an order for
        // bucks.
        EXPECT_TRUE(input()->isEnabled());
        EXPECT_EQ(popups->m_PopupBg, nullptr);
    }
    EXPECT_TRUE(java().lines().empty());
}

TEST_F(ShopPopup, TooFewBucksAskOverTheShopAndChargeNothing) {
    struct Case {
        int pack;
        int bucks;
    };
    // One buck short of each price, then an empty and a negative balance. All are refused the same
    // way, and the negative one must stay at -40 rather than be corrected.
    const Case cases[] = {{0, 9}, {1, 99}, {2, 999}, {0, 0}, {2, -40}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " with " << c.bucks);
        data->CSave(c.bucks);
        data->GSave(1234);
        const std::vector<const void*> before = shopHandles();
        tap(kGold[c.pack]);
        EXPECT_EQ(title->m_PopupState, PS_NO_CASH);
        ASSERT_NE(popups->m_PopupBg, nullptr);
        EXPECT_EQ(popups->m_PopupBg->m_Sprite->getParent(), title);
        EXPECT_EQ(textOf(popups->m_PopupText), "Not enough cashs.");
        EXPECT_EQ(popups->m_PopupYes, nullptr);  // one OK button
        EXPECT_EQ(data->GLoad(), 1234);
        EXPECT_EQ(data->CLoad(), c.bucks);
        // The message is laid over the shop instead of replacing it, which is why the shop can be
        // used again afterwards without being rebuilt.
        EXPECT_EQ(shopHandles(), before);

        // OK: back to the unchanged shop behind a 0.5 s lock.
        engine().step(24);
        tap(kMessageOk);
        EXPECT_EQ(title->m_PopupState, PS_SHOP);
        EXPECT_FALSE(input()->isEnabled());
        // 30 frames are 0.5 s. They cover the lock and also the message's shrinking, which takes
        // 12 frames.
        engine().step(30);
        EXPECT_TRUE(input()->isEnabled());
        EXPECT_EQ(popups->m_PopupBg, nullptr);
        EXPECT_EQ(shopHandles(), before);
    }
}

TEST_F(ShopPopup, TheBackKeyInTheBucksMessageReturnsToTheShopWithALock) {
    open();
    // Five is below the price of the smallest pack, so the tap on it brings up the message.
    data->CSave(5);
    tap(kGold[0]);
    engine().step(24);
    ASSERT_EQ(title->m_PopupState, PS_NO_CASH);
    // The shop's buttons do not answer under the message.
    tap(kBucks[0]);
    EXPECT_TRUE(java().lines().empty());
    EXPECT_EQ(title->m_PopupState, PS_NO_CASH);
    back();
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(30);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_NE(popups->m_ShopBg, nullptr);
}

TEST_F(ShopPopup, WhileAMessageIsStillOnScreenTooFewBucksDoNothing) {
    open();
    // CreatePopup is called directly, so the title stays in PS_SHOP and the shop's buttons still
    // answer while the message is on screen.
    popups->CreatePopup(title, PM_NOT_ENOUGH_CASH);
    popups->ClosePopup();  // shrinking away
    // m_PopupBg stays set until the shrinking ends, and there is room for one message at a time. A
    // refused purchase in that gap must leave the state at PS_SHOP, since PS_NO_CASH without its
    // message would not match what is on screen.
    ImageDraw* closing = popups->m_PopupBg;
    data->CSave(3);
    tap(kGold[1]);
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    EXPECT_EQ(popups->m_PopupBg, closing);
    EXPECT_EQ(data->CLoad(), 3);
    engine().step(12);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    // Gone, the next try asks.
    tap(kGold[1]);
    EXPECT_EQ(title->m_PopupState, PS_NO_CASH);
}

TEST_F(ShopPopup, ABucksPackOrdersItFromTheStoreWithInputOffForTwoSeconds) {
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(testing::Message() << "pack " << j);
        open();
        // Stored after open(), so the counter keeps its earlier text, which is saved to show that
        // the order does not redraw it.
        data->CSave(4);
        const std::string bucksText = textOf(title->m_BuckLabel);
        java().clear();
        tap(kBucks[j]);
        // The pack is named by the method and not by an argument, counting from 1: pack 0 calls
        // JniInApp1.
        EXPECT_EQ(java().lines(), Strings({"JniInApp" + std::to_string(j + 1) + "()V"}));
        // Local JNI references made for the call must be released by it, or they would pile up
        // with each order.
        EXPECT_EQ(eng::JavaEnvStandIn::shared().localRefCount(), 0);
        EXPECT_EQ(java().calls()[0].classPath, "com/tellorinegames/quarnvexolt/AppActivity");
        EXPECT_EQ(title->m_PopupState, PS_SHOP);
        EXPECT_FALSE(input()->isEnabled());
        // A second order within the 2 s goes nowhere.
        tap(kBucks[j]);
        engine().step(110);
        EXPECT_FALSE(input()->isEnabled());
        EXPECT_EQ(java().lines().size(), 1u);
        expectUntouched(0, 4, "0 G", bucksText);  // only the store's answer credits
        engine().step(8);  // 2.0 s after the release
        EXPECT_TRUE(input()->isEnabled());
        popups->DeleteShopPopup();
        title->m_PopupState = PS_NONE;
    }
}

TEST_F(ShopPopup, TheStoresAnswerCreditsTheBucksOnTheNextFrame) {
    struct Case {
        int pack;
        int credited;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 200}, Case{2, 1000}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack);
        data->CSave(1);
        open();
        tap(kBucks[c.pack]);
        // Stands for the store's answer, called the way Java would call it, with the pack number
        // counted from 1. The bucks are still 1 right after it returns, because the credit waits
        // for the next frame of the game.
        Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess(eng::JavaBridge::shared().env(), nullptr,
                                                                     c.pack + 1);
        EXPECT_EQ(data->CLoad(), 1);
        engine().step();
        expectCounters(0, 1 + c.credited);
        EXPECT_EQ(title->m_PopupState, PS_SHOP);
        // Lets the 2 s lock from the order run out, so that the next round's taps are received.
        engine().step(120);
        popups->DeleteShopPopup();
        title->m_PopupState = PS_NONE;
    }
    // A failed purchase changes nothing; input returns all the same.
    data->CSave(1);
    open();
    tap(kBucks[0]);
    Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild(eng::JavaBridge::shared().env(), nullptr);
    engine().step(120);
    // The data was set to 1 directly, while the counter still shows the last credit, 1 + 1000. A
    // failed purchase refreshes neither.
    expectUntouched(0, 1, "0 G", "1001 B");
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
}

TEST_F(ShopPopup, AStoreMethodTheJavaSideLacksIsNotCalledAndInputStillReturns) {
    // The method is looked up when the pack is tapped. If the lookup fails, the call is skipped
    // but the lock still starts and ends as usual.
    leaveOut("JniInApp2", "()V");
    open();
    tap(kBucks[1]);
    EXPECT_TRUE(java().lines().empty());
    EXPECT_FALSE(input()->isEnabled());
    engine().step(120);
    EXPECT_TRUE(input()->isEnabled());
    // A failed lookup must not spoil later calls, so another pack is ordered right after it.
    tap(kBucks[2]);
    EXPECT_EQ(java().lines(), Strings({"JniInApp3()V"}));
}

TEST_F(ShopPopup, EachButtonGrowsWhilePressedWithAClickAndRecordsItsId) {
    open();
    struct Case {
        std::string what;
        Point at;
        ImageDraw* button;
        int id;
    };
    std::vector<Case> cases = {{"back", kBack, popups->m_ShopBackButton, TB_NO}};
    for (int j = 0; j < 3; ++j) {
        // Button ids are a base plus the pack index, so the three ids of each kind must stay
        // consecutive.
        cases.push_back({"gold " + std::to_string(j), kGold[j], popups->m_ShopGoldButton[j], TB_GOLDPACK + j});
        cases.push_back({"bucks " + std::to_string(j), kBucks[j], popups->m_ShopBuckButton[j], TB_BUCKPACK + j});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio().clear();
        engine().touchDown(c.at);
        engine().step();
        // The id is recorded on the press and compared on the release, which decides whether the
        // button acts.
        EXPECT_EQ(title->m_TouchButton, c.id);
        EXPECT_FLOAT_EQ(scaleOf(c.button), 1.1f);
        EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));
        // Released outside every button: only the shrink back.
        engine().touchUp(Point(560, 300));
        engine().step(13);
        EXPECT_EQ(title->m_TouchButton, TB_NONE);
        EXPECT_FLOAT_EQ(scaleOf(c.button), 1.0f);
    }
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    EXPECT_TRUE(java().lines().empty());
    // With effects off the press is silent; the buttons still answer at any opacity.
    isSound = 1;
    // The flag set just above reads the other way round from its name: 1 turns the effects off.
    // The button is also made partly transparent here to show that a press does not depend on
    // opacity.
    popups->m_ShopGoldButton[0]->m_Sprite->setOpacity(100);
    audio().clear();
    engine().touchDown(kGold[0]);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_GOLDPACK);
    EXPECT_TRUE(audio().effects().empty());
}

TEST_F(ShopPopup, PressingOnePackAndReleasingOverAnotherDoesNothing) {
    struct Case {
        const char* what;
        Point down;
        Point up;
    };
    // A button acts when press and release are both on it. The pairs cross columns, rows and the
    // back button, since each kind has its own action that could fire by mistake.
    const Case cases[] = {
        {"gold 0 to gold 1", kGold[0], kGold[1]},
        {"gold 2 to bucks 2", kGold[2], kBucks[2]},
        {"bucks 1 to gold 1", kBucks[1], kGold[1]},
        {"bucks 0 to back", kBucks[0], kBack},
        {"back to gold 2", kBack, kGold[2]},
    };
    // Enough bucks for any pack, so a purchase set off by mistake would succeed and show in the
    // data.
    data->CSave(5000);
    open();
    const std::string bucksText = textOf(title->m_BuckLabel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine().touchDown(c.down);
        engine().step();
        engine().touchUp(c.up);
        engine().step(13);
        expectUntouched(0, 5000, "0 G", bucksText);
        EXPECT_EQ(title->m_PopupState, PS_SHOP);
        EXPECT_TRUE(input()->isEnabled());
        EXPECT_FLOAT_EQ(scaleOf(popups->m_ShopBackButton), 1.0f);
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(scaleOf(popups->m_ShopGoldButton[j]), 1.0f);
            EXPECT_FLOAT_EQ(scaleOf(popups->m_ShopBuckButton[j]), 1.0f);
        }
    }
    EXPECT_TRUE(java().lines().empty());
}

TEST_F(ShopPopup, TheButtonsAnswerAtTheirFullSizePlacesDuringThePopIn) {
    data->CSave(10);
    tap(kShopButton);
    // At half size the drawn button has its centre at (234, 190) and its left edge at x 186.5, so
    // a tap at (184, 220) misses the picture. It still buys the pack because hits are tested
    // against the full-size layout.
    ASSERT_LT(popups->m_ShopBg->m_Sprite->getScale(), 0.5f);
    tap(kGold[0]);
    EXPECT_LT(popups->m_ShopBg->m_Sprite->getScale(), 1.0f);
    expectCounters(3000, 0);
}

TEST_F(ShopPopup, BackButtonClosesWithoutALockAndTheBackKeyWithOne) {
    struct Case {
        const char* what;
        bool key;
    };
    for (const Case& c : {Case{"back button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.what);
        open();
        // Counted with the shop open. The shop is a single child of the title with everything else
        // below it, so closing must lower the count by exactly one.
        const size_t onTitle = title->getChildrenCount();
        if (c.key)
            back();
        else
            tap(kBack);
        // The state changes as soon as closing starts, while the shop stays on screen for 12 more
        // frames. Code that asks whether a shop exists must therefore look at m_ShopBg and not at
        // the state.
        EXPECT_EQ(title->m_PopupState, PS_NONE);
        EXPECT_EQ(input()->isEnabled(), !c.key);
        ASSERT_NE(popups->m_ShopBg, nullptr);  // shrinking away
        if (!c.key) {
            // Pressed again while it closes, the title's button opens no second shop.
            tap(kShopButton);
            EXPECT_EQ(title->m_PopupState, PS_NONE);
        }
        engine().step(12);
        for (const void* handle : shopHandles()) EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(title->getChildrenCount(), onTitle - 1);
        // Together with the 12 frames before, this passes the 30 frames of the back key's lock.
        engine().step(20);
        EXPECT_TRUE(input()->isEnabled());
        // Open again, it shows anew.
        tap(kShopButton);
        EXPECT_EQ(title->m_PopupState, PS_SHOP);
        EXPECT_NE(popups->m_ShopBg, nullptr);
        popups->DeleteShopPopup();
        title->m_PopupState = PS_NONE;
    }
    EXPECT_TRUE(java().lines().empty());
}

TEST_F(ShopPopup, TheNotEnoughGoldQuestionsYesSwapsTheSelectPopupForTheShop) {
    // A select popup as its own builder leaves it, with one element on it.
    popups->m_SelectBg = new ImageDraw(title, "table_background.png", Point(0.5f, 0.5f), 255, Point(284, 160), 100);
    popups->m_SelectBack =
        new ImageDraw(popups->m_SelectBg->m_Sprite, "button_back.png", Point(0.5f, 0), 255, Point(230, 5), 102);
    eng::Sprite* select = popups->m_SelectBg->m_Sprite;
    // Held by the test so that its parent can still be asked for after the popup has been deleted.
    // The matching release follows that check.
    select->retain();
    // Set by hand because CreatePopup is called directly. The title uses this state to tell which
    // question the yes belongs to.
    title->m_PopupState = PS_NO_GOLD;
    popups->CreatePopup(title, PM_NOT_ENOUGH_GOLD);
    engine().step(24);

    tap(kMessageYes);
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    EXPECT_EQ(popups->m_SelectBg, nullptr);
    EXPECT_EQ(popups->m_SelectBack, nullptr);
    EXPECT_EQ(select->getParent(), nullptr);  // gone at once
    select->release();
    ASSERT_NE(popups->m_PopupBg, nullptr);  // the question shrinks away
    ASSERT_NE(popups->m_ShopBg, nullptr);   // while the shop pops in
    EXPECT_EQ(popups->m_ShopBg->m_Sprite->getParent(), title);
    EXPECT_FALSE(input()->isEnabled());
    // The question is gone after 12 frames, but input stays off for 30 in all, so the lock
    // outlasts the shrinking.
    engine().step(12);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(18);
    EXPECT_TRUE(input()->isEnabled());
    // The shop answers.
    data->CSave(100);
    tap(kGold[1]);
    expectCounters(31000, 0);
}

TEST_F(ShopPopup, CreateAndDeleteKeepToTheShop) {
    eng::Layer* other = eng::Layer::create();
    title->addChild(other);
    popups->CreateShopPopup(title);
    ImageDraw* bg = popups->m_ShopBg;
    ASSERT_NE(bg, nullptr);
    // A second call builds nothing on the new parent, yet m_Parent now points to it while the shop
    // itself still hangs on the title.
    popups->CreateShopPopup(other);  // open already: only the parent changes
    EXPECT_EQ(popups->m_ShopBg, bg);
    EXPECT_EQ(popups->m_Parent, other);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    popups->CloseShopPopup();
    // The call does not stop the closing either: the same shop still disappears after 12 frames,
    // and the caller ends up without one.
    popups->CreateShopPopup(title);  // closing counts as open
    EXPECT_EQ(popups->m_ShopBg, bg);
    engine().step(12);
    EXPECT_EQ(popups->m_ShopBg, nullptr);
    // With no shop up, both calls do nothing, and the frames run afterwards show that no delayed
    // step was left behind.
    popups->DeleteShopPopup();
    popups->CloseShopPopup();
    engine().step(20);
    EXPECT_EQ(popups->m_ShopBg, nullptr);

    // Releasing the builder takes an open shop off the title.
    popups->CreateShopPopup(title);
    eng::Sprite* shop = popups->m_ShopBg->m_Sprite;
    // Keeps the sprite alive past the release of the builder so that its parent can be read. The
    // popups pointer is not used again after that release.
    shop->retain();
    CommonInterface::releaseinstance();
    EXPECT_EQ(shop->getParent(), nullptr);
    shop->release();
}

// The art is the app's; a pack button that does not load carries no
// captions and is never hit, and the rest of the shop works.
TEST_F(ShopPopup, APackButtonWhoseImageIsMissingLeavesTheRestWorking) {
    // Removed after the fixture wrote it and before open(), as the image is loaded when the shop
    // is built.
    std::remove((engine().assetRoot() + "/button_shopgold.png").c_str());
    // Below the price of pack 0, so a hit on the missing button would bring up the not-enough
    // message. The state staying at PS_SHOP therefore shows that the tap reached nothing.
    data->CSave(5);
    open();
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    for (int j = 0; j < 3; ++j) {
        // The holder exists but has no sprite, so code using a pack button must check m_Sprite as
        // well as the holder. The captions would be children of that sprite and are not created.
        EXPECT_EQ(popups->m_ShopGoldButton[j]->m_Sprite, nullptr);
        EXPECT_EQ(popups->m_ShopGoldLabel[j], nullptr);
        EXPECT_EQ(popups->m_ShopGoldPriceLabel[j], nullptr);
        EXPECT_NE(popups->m_ShopBuckLabel[j], nullptr);
    }
    const std::string bucksText = textOf(title->m_BuckLabel);
    tap(kGold[0]);
    expectUntouched(0, 5, "0 G", bucksText);
    EXPECT_EQ(title->m_PopupState, PS_SHOP);
    tap(kBucks[0]);
    EXPECT_EQ(java().lines(), Strings({"JniInApp1()V"}));
    engine().step(120);
    tap(kBack);
    engine().step(12);
    EXPECT_EQ(popups->m_ShopBg, nullptr);
}
