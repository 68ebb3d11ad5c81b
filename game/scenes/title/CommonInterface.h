#pragma once
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/ui/HolderHandle.h"

class AnimationManager;
class DataManager;
class ImageLoading;
class MainScene;

// The popup builder: one object that builds every popup of the title (and
// the battle's review request) as sprites on a node the caller passes,
// keeps a handle to each element and removes them again. It is never added
// to a scene; only what it makes is.
//
// Shared rules of its popups:
//  - the background is centred on the window and every other element is its
//    child, placed in its own coordinates (origin at its lower-left corner),
//    where a touch reaches it whatever the background's current scale
//    (PopupGeometry: the message popup, the small table of the game services
//    and the table of the others);
//  - a Create pops the background in from scale 0 to 1 over 0.4 s with a
//    bounce (the friend popup shows at once); a Close swells it to 1.2 in
//    0.1 s, shrinks it to 0 in 0.1 s and then runs its Delete; a Delete
//    removes every element that exists at once and clears its handle.
//
// Every element is kept in an owning handle to its drawing holder (empty
// while the element does not exist); the sprites and labels belong to the
// scene graph. While a popup exists the builder also holds a reference on its
// background sprite, so a Delete stays safe after the node it was built on
// has gone.
class CommonInterface : public eng::Layer {
public:
    // The builder, made on first use.
    static CommonInterface* get_instance();
    // Deletes the builder (removing every popup it still shows) and forgets it;
    // nothing when there is none.
    static void releaseinstance();
    ~CommonInterface() override;

    // Opens message `type` (e_PopupMessage, 0-19) on `parent` (an eng::Node*,
    // not owned): its text in the device language with no and yes buttons,
    // or one OK button for types 6 and 10-18. Stores `parent` in m_Parent in
    // any case; builds nothing while a message popup exists, open or closing.
    void CreatePopup(void* parent, int type);
    // The closing animation, then DeletePopup. Needs an open message popup.
    void ClosePopup();
    // Removes the message popup at once.
    void DeletePopup();
    // Whether a message popup is on screen, open or closing: CreatePopup
    // builds nothing while this holds.
    bool IsPopupShown() const;

    // Opens the commander select popup on `parent` (an eng::Node*, not
    // owned): the eight portraits with their levels and best-condition
    // marks, the selected commander's panel, back and the three start
    // buttons, and on a first run the hint arrow (MainTutoState 2). Selects
    // the stored last choice (m_WhoSelect) and grants each unlocked
    // commander whose rest has run out its best-condition charge. Stores
    // `parent` in m_Parent in any case; builds nothing while the popup
    // exists, open or closing.
    void CreateCommanderSelectPopup(void* parent);
    // The closing animation, then DeleteCommanderSelectPopup. Nothing when it
    // is not open.
    void CloseCommanderSelectPopup();
    // Removes the commander select popup at once, with its info panel and
    // description card.
    void DeleteCommanderSelectPopup();
    // The start buttons for kind index `k` (0-7): all disabled while it is
    // locked; else wave 1 enabled, wave 10 once the best wave is above 9 and
    // wave 20 once it is above 19.
    void SetStartButtons(int k);
    // The selected commander's panel for kind index `k` (0-7): its name and
    // level, hit points, attack, speed, allies and rescues with the values
    // of the next level, and its level-up button (unlock button while
    // locked) with the price. The first call builds it; later ones rebuild
    // the button, bring an unlocked commander's portrait and level label up
    // to date and rewrite the texts. Nothing while the select popup is not
    // built.
    void CreateCommanderInfo(int k);
    // Shows the description card of kind index `k` (0-7) in the device
    // language with its done button; the caller removes an open one first.
    void CreateCommanderTextInfo(int k);
    // Removes the description card and its done button.
    void DeleteCommanderTextInfo();
    // Gold for the panel's button of kind index `k` at stored `level`: a
    // level-up costs level x (level + 1) x 100, an unlock (level 0) the
    // kind's fixed price (500 for the second kind up to 500000 for the
    // eighth).
    static int UpgradePrice(int k, int level);
    // The panel's button released on `title` (not owned): levels up the
    // selected commander (m_WhoSelect), or unlocks it while it is locked,
    // when the gold covers the price; else asks whether to open the shop
    // (PS_NO_GOLD). A level-up may unlock the level-30 achievement, sends
    // the player's commander code and may announce a battlefield feature
    // (PS_FEATURE_NOTICE); an unlock starts the commander's rest, may unlock
    // the every-commander achievement, enables the start buttons and closes
    // the card.
    void UpgradeCommander(MainScene* title);
    // The message (e_PopupMessage) of the battlefield feature a level-up
    // announces when it brings the commander levels to `totalLevel`: 11-18
    // at 5, 10, 20, ... 70; -1 at any other total.
    static int FeatureNoticeMessage(int totalLevel);

    // Opens the shop on `parent` (an eng::Node*, not owned): three gold
    // packs bought with bucks, three bucks packs bought through the store
    // and a back button. Stores `parent` in m_Parent in any case; builds
    // nothing while the shop exists, open or closing.
    void CreateShopPopup(void* parent);
    // The closing animation, then DeleteShopPopup. Nothing when it is not open.
    void CloseShopPopup();
    // Removes the shop at once; nothing for elements that are not there.
    void DeleteShopPopup();
    // The shop's fixed offer, pack 0-2: a gold pack's price in bucks (10,
    // 100, 1000) and its gold when the commander levels add up to
    // `totalLevel`: the base 3000, 31000 or 330000 times
    // (1 + 0.05 x (totalLevel - 1)) in double precision, truncated.
    static int ShopGoldPrice(int pack);
    static int ShopGoldAmount(int pack, int totalLevel);
    // The store's bucks pack 0-2: the Java method that orders it
    // ("JniInApp1" to "JniInApp3", "()V").
    static const char* ShopBuckMethod(int pack);

    // Opens the how-to-play popup on `parent` (an eng::Node*, not owned):
    // title, two page arrows, the first page and a back button. Stores
    // `parent` in m_Parent in any case; builds nothing while the popup
    // exists, open or closing. The page textures are the caller's to load.
    // Neither reads nor changes m_HelpPage.
    void CreateHelpPopup(void* parent);
    // The closing animation, then DeleteHelpPopup. Nothing when it is not open.
    void CloseHelpPopup();
    // Removes the how-to-play popup at once; nothing when it is not open.
    void DeleteHelpPopup();

    // Opens the game-services popup on `parent` (an eng::Node*, not owned):
    // title, achievements and leaderboards buttons and a back button. Stores
    // `parent` in m_Parent in any case; builds nothing while the popup
    // exists, open or closing.
    void CreateGCPopup(void* parent);
    // The closing animation, then DeleteGCPopup. Nothing when it is not open.
    void CloseGCPopup();
    // Removes the game-services popup at once; nothing when it is not open.
    void DeleteGCPopup();

    // Opens the friend popup on `parent` (an eng::Node*, not owned) at
    // once, without a pop-in, after removing one still there: the four
    // stored friend slots (an available friend with its pick button, a
    // resting one with its rest counting down, or an empty row), play alone
    // and back. Asks the Java side for the friend records again
    // ("PvpDataLoad"); their answer changes the stored slots, not this popup.
    void CreateFriendPopup(void* parent);
    // The closing animation, then DeleteFriendPopup. Nothing when it is not open.
    void CloseFriendPopup();
    // A friend's rest as the popup shows it: hours, then minutes and
    // seconds with two digits each ("5:59:59", "0:00:07").
    static std::string FriendRestText(int seconds);
    // Removes the friend popup at once; m_FriendTick and m_FriendCooldown
    // keep their values.
    void DeleteFriendPopup();

    // Singletons.
    DataManager* m_DataManager = nullptr;
    ImageLoading* m_ImageLoading = nullptr;
    AnimationManager* m_AnimationManager = nullptr;
    // The node (an eng::Node*, not owned) that receives the popup backgrounds;
    // every Create stores its parent here.
    void* m_Parent = nullptr;

    // Message popup; m_PopupBg is set from CreatePopup until DeletePopup,
    // the closing animation included.
    DrawHandle m_PopupBg;
    LabelHandle m_PopupText;
    DrawHandle m_PopupYes;  // empty for the one-button types
    DrawHandle m_PopupNo;   // the no button, or the single OK button

    // Commander select popup.
    DrawHandle m_SelectBg;
    DrawHandle m_SelectTitle;
    DrawHandle m_CmdPortrait[8];
    DrawHandle m_CmdPlate[8];
    DrawHandle m_CmdCondition[8];
    LabelHandle m_CmdLevel[8];
    DrawHandle m_StartButton;
    DrawHandle m_Start10Button;
    DrawHandle m_Start20Button;
    DrawHandle m_SelectBack;
    DrawHandle m_TutoArrow;

    // Commander info panel and description card.
    DrawHandle m_InfoPanel;
    DrawHandle m_UpgradeButton;
    LabelHandle m_UpgradePrice;
    LabelHandle m_InfoName;
    LabelHandle m_InfoHp;
    LabelHandle m_InfoAttack;
    LabelHandle m_InfoSpeed;
    LabelHandle m_InfoAllies;
    LabelHandle m_InfoRescues;
    DrawHandle m_InfoCard;
    DrawHandle m_InfoDoneButton;

    // Shop popup.
    DrawHandle m_ShopBg;
    DrawHandle m_ShopTitle;
    DrawHandle m_ShopGoldButton[3];
    LabelHandle m_ShopGoldLabel[3];
    LabelHandle m_ShopGoldPriceLabel[3];
    DrawHandle m_ShopBuckButton[3];
    LabelHandle m_ShopBuckLabel[3];
    LabelHandle m_ShopBuckPriceLabel[3];
    DrawHandle m_ShopBackButton;

    // How-to-play popup; the page index survives closing and opening.
    int m_HelpPage = 0;
    DrawHandle m_HelpBg;
    DrawHandle m_HelpTitle;
    DrawHandle m_HelpPageImage;
    DrawHandle m_HelpBackButton;
    DrawHandle m_HelpPageArrow[2];  // 0 previous page, 1 next page

    // Game-services popup.
    DrawHandle m_GCBg;
    DrawHandle m_GCTitle;
    DrawHandle m_GCBackButton;
    DrawHandle m_GCButton[2];  // 0 achievements, 1 leaderboards

    // Friend popup, its frame tick and the rest left per slot in seconds.
    DrawHandle m_FriendBg;
    DrawHandle m_FriendTitle;
    DrawHandle m_AloneButton;
    DrawHandle m_FriendBackButton;
    DrawHandle m_FriendRow[4];
    DrawHandle m_FriendPortrait[4];
    DrawHandle m_FriendButton[4];
    LabelHandle m_FriendLevelLabel[4];
    LabelHandle m_FriendNameLabel[4];
    LabelHandle m_FriendTimeLabel[4];
    int m_FriendTick = 0;
    int m_FriendCooldown[4] = {};

    static CommonInterface* instance;

private:
    CommonInterface();

    // A popup background just built: the builder keeps a reference on its
    // sprite until RemoveBackground. A holder whose image failed is reset;
    // false then, and nothing can be built on it.
    bool KeepBackground(DrawHandle& bg);
    // Resets a background's handle, taking it out of whatever node holds it,
    // and drops the builder's reference (when it keeps one).
    void RemoveBackground(DrawHandle& bg);
    // Whether a popup background can no longer be seen or finish closing:
    // the node it was built on has left the stage (a closing animation
    // stops with it).
    static bool IsOrphaned(const DrawHandle& bg);
    // A background just built starts at scale 0 and grows to 1 over 0.4 s
    // with a bounce.
    void PopIn(const DrawHandle& bg);
    // Runs on `bg` the closing animation (1.2 in 0.1 s, then 0 in 0.1 s)
    // followed by `deleteOp`; a background that can no longer finish
    // closing is deleted at once. Nothing when `bg` is empty.
    void RunClosing(const DrawHandle& bg, void (CommonInterface::*deleteOp)());

    // Background sprites the builder holds a reference on.
    std::vector<eng::Node*> m_KeptBackgrounds;
};
