#include "game/scenes/title/MainScene.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/app/GameSharing.h"
#include "game/app/GameSound.h"
#include "game/app/WebviewManager.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/ImageLoading.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/FriendSlots.h"
#include "game/scenes/title/InappPending.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "game/scenes/title/TitleGlobals.h"

using eng::Point;

namespace {

const char* const kTitleCommanderImages[6] = {"title_rifle1.png", "title_swat1.png", "title_sniper1.png",
                                              "title_scout1.png", "title_ranger1.png", "title_medic1.png"};

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// The images the set-up below draws first (whichever intro runs), beside the
// texture slots it loads: decoded side by side before it starts, so the
// first frame comes sooner. The list only speeds things up: an image it
// leaves out is decoded as it is drawn, one it names needlessly is dropped.
const char* const kTitleSetUpImages[] = {
    "title_background.png", "title_toploop.png", "black.png", "logo.png", "present.png",
    "titlelogo_quarnvex.png", "titlelogo_olts.png", "titlelogo_blackbar.png", "icon_gold.png", "icon_buck.png",
    "button_startgame.png", "button_music.png", "button_musicoff.png", "button_fx.png", "button_fxoff.png",
    "button_howtoplay.png", "button_shop.png", "button_gamecenterand.png", "button_moregames.png",
};

// Decodes ahead what the title's set-up is about to decode: the images not
// yet in the engine's cache and the files of its empty texture slots.
void DecodeTitleImagesAhead(const ImageLoading* slots) {
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    std::vector<std::string> names;
    auto add = [&](const char* name) {
        if (!cache->getTextureForKey(name)) names.emplace_back(name);
    };
    for (const char* name : kTitleSetUpImages) add(name);
    for (const char* name : kTitleCommanderImages) add(name);
    for (const std::string& file : slots->MainSceneTexFiles()) names.push_back(file);
    eng::Image::decodeAhead(names);
}

ImageDraw* Draw(eng::Node* parent, const char* file, Point anchor, int opacity, Point position, int z) {
    return new ImageDraw(parent, file, anchor, opacity, position, z);
}

}  // namespace

// --- life cycle ---------------------------------------------------------------

eng::Scene* MainScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainScene* title = MainScene::create()) scene->addChild(title);
    return scene;
}

MainScene* MainScene::create() {
    MainScene* title = new (std::nothrow) MainScene();
    if (!title) return nullptr;
    if (!title->init()) {
        delete title;
        return nullptr;
    }
    title->autorelease();
    return title;
}

// The scene graph owns the sprites and labels; the handles free the holders.
MainScene::~MainScene() = default;

bool MainScene::init() {
    // 1.
    if (!eng::Layer::init()) return false;
    // 2.
    eng::srand(static_cast<long>(eng::Clock::shared().now()));
    // 3. No touch and no key until GameStartTouchEnable.
    setKeyboardEnabled(true);
    Dispatcher()->setEnabled(false);
    // 4.
    m_DataManager = DataManager::get_instance();
    m_ImageLoading = ImageLoading::get_instance();
    m_AnimationManager = AnimationManager::get_instance();
    m_CommonInterface = CommonInterface::get_instance();
    m_WebviewManager = WebviewManager::get_instance();
    // 5.
    m_FrameCount = 0;
    m_PopupState = PS_NONE;
    m_TouchButton = TB_NONE;
    // 6.
    m_WebviewManager->LoadWebview(this);
    // 7.
    isMusic = m_DataManager->MusicStateLoad();
    isSound = m_DataManager->SoundStateLoad();
    // 8.
    for (int slot = 0; slot < 3; ++slot) m_DataManager->QuestLoad(slot, false);

    // 9. Background and the band's two strips, edge to edge (with the
    // images of the whole set-up decoded ahead).
    DecodeTitleImagesAhead(m_ImageLoading);
    const Point wh = DeviceWH::WH();
    m_TitleBackground = Draw(this, "title_background.png", Point(0.5f, 1), 255, Point(wh.x / 2, wh.y), 0);
    m_TopLoop[0] = Draw(this, "title_toploop.png", Point(0, 1), 255, Point(0, wh.y), 1);
    m_TopLoop[1] = Draw(this, "title_toploop.png", Point(0, 1), 255, Point(0, wh.y), 1);
    if (eng::Sprite* strip = m_TopLoop[1].Sprite())
        strip->setPosition(strip->getPositionX() - strip->getTexture()->getContentSize().width, strip->getPositionY());

    // 10.
    if (d_isLogoEffect) {
        d_isLogoEffect = false;
        BuildIntro();
    } else {
        BuildFinishedLogo();
    }
    // 11.
    BuildCounters();
    // 12 and 14, with the title track (13) between the switches and the rest.
    BuildButtons();
    BuildTitleCommanders();
    // 15.
    m_ImageLoading->MainSceneTexLoad();
    eng::Image::dropDecodedAhead();  // what the set-up did not draw
    // 16.
    schedule(&MainScene::callEveryFrame);
    // 17. Every title start empties the friend slots.
    for (int slot = 0; slot < 4; ++slot) m_DataManager->FriendListInfoSave(0, slot);
    // 18. Friend records are asked for once any commander has been levelled up.
    bool levelled = false;
    for (int k = 0; k < 8; ++k)
        if (m_DataManager->CLVLoad(k) > 1) levelled = true;
    if (levelled) AppActivity::CallStaticVoid("PvpDataLoad", "()V");
    // 19 and 20.
    GameSharing::SubmitInfo(CharacterInfo(BestCommanderScan()), 0);
    return true;
}

void MainScene::onEnter() {
    eng::Layer::onEnter();
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return TouchBegan(touch, event); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { TouchEnded(touch, event); };
    Dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void MainScene::onExit() {
    Dispatcher()->removeEventListenersForType(eng::EventListener::Type::TouchOneByOne);
    eng::Layer::onExit();
}

void MainScene::GameStartTouchEnable() { Dispatcher()->setEnabled(true); }

eng::Node* MainScene::SequenceNode(const DrawHandle& holder) {
    if (eng::Sprite* sprite = holder.Sprite()) return sprite;
    return this;
}

void MainScene::Deinit() {
    unschedule(&MainScene::callEveryFrame);
    m_ImageLoading->MainSceneTexDelete();
    m_TitleBackground.reset();
    m_TopLoop[0].reset();
    m_TopLoop[1].reset();
    for (DrawHandle& commander : m_TitleCommander) commander.reset();
    m_LogoUpper.reset();
    m_LogoFirstWord.reset();
    m_LogoSecondWord.reset();
    m_LogoFlash.reset();
    m_LogoBar.reset();
    m_LogoLetterA.reset();
    m_LogoLetterN.reset();
    m_LogoLetterE.reset();
    m_GoldIcon.reset();
    m_GoldLabel.reset();
    m_BuckIcon.reset();
    m_BuckLabel.reset();
    m_StartGameButton.reset();
    m_MusicButton.reset();
    m_FxButton.reset();
    m_HowToPlayButton.reset();
    m_ShopButton.reset();
    m_GameCenterButton.reset();
    m_MoreGamesButton.reset();
    m_LoadingImage.reset();
    m_LoadingTip.reset();
    // Only an intro that is still playing has these.
    m_IntroCover.reset();
    m_IntroLogo.reset();
    m_IntroPresent.reset();
}

// --- building -------------------------------------------------------------------

void MainScene::BuildFinishedLogo() {
    const Point wh = DeviceWH::WH();
    m_LogoUpper = Draw(this, "titlelogo_quarnvex.png", Point(0.5f, 0.5f), 255, Point(wh.x / 2, wh.y - 105), 3);
    m_LogoSecondWord = Draw(this, "titlelogo_olts.png", Point(0.5f, 0.5f), 255, Point(wh.x / 2, wh.y - 161), 4);
    m_LogoBar = Draw(this, "titlelogo_blackbar.png", Point(0.5f, 0.5f), 255, Point(wh.x / 2, wh.y - 161), 2);
    m_LogoBar.SetScale(406, 1);
    SequenceNode(m_LogoUpper)
        ->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5f), eng::CallFunc::create(this, &MainScene::GameStartTouchEnable)}));
}

// Maker logo for 0.5 s, blacked out by 1.0 s; presents card revealed by
// 1.5 s, shown until 2.0 s, blacked out by 2.5 s; then the title.
void MainScene::BuildIntro() {
    const Point wh = DeviceWH::WH();
    const Point centre(wh.x / 2, wh.y / 2);
    m_IntroCover = Draw(this, "black.png", Point(0.5f, 0.5f), 0, centre, 1000);
    m_IntroLogo = Draw(this, "logo.png", Point(0.5f, 0.5f), 255, centre, 999);
    m_IntroPresent = Draw(this, "present.png", Point(0.5f, 0.5f), 0, centre, 999);
    SequenceNode(m_IntroCover)
        ->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::FadeIn::create(0.5f),
                                           eng::CallFunc::create(this, &MainScene::TitleAnimation, 1),
                                           eng::FadeOut::create(0.5f), eng::DelayTime::create(0.5f),
                                           eng::FadeIn::create(0.5f),
                                           eng::CallFunc::create(this, &MainScene::TitleAnimation, 2)}));
}

void MainScene::TitleAnimation(int step) {
    if (step == 1) {
        // Both under the fully opaque cover.
        m_IntroLogo.SetOpacity(0);
        m_IntroPresent.SetOpacity(255);
        return;
    }
    if (step != 2) return;
    m_IntroPresent.SetOpacity(0);
    m_IntroCover.reset();
    m_IntroPresent.reset();
    m_IntroLogo.reset();
    BuildIntroLogo();
}

// The logo assembles: the letters slide, the bar widens, the first word
// turns black, the second word shows white over it, and a flash ends it.
// Input returns 2.2 s after this step.
void MainScene::BuildIntroLogo() {
    const Point wh = DeviceWH::WH();
    const Point mid(0.5f, 0.5f);
    const float wordY = wh.y - 161;
    m_LogoUpper = Draw(this, "titlelogo_quarnvex.png", mid, 255, Point(wh.x / 2, wh.y - 105), 3);
    m_LogoFirstWord = Draw(this, "titlelogo_vorlesk.png", mid, 255, Point(wh.x / 2, wordY), 3);
    m_LogoSecondWord = Draw(this, "titlelogo_olts.png", mid, 0, Point(wh.x / 2, wordY), 4);
    m_LogoSecondWord.SetColor(eng::Color3B(0, 0, 0));
    m_LogoFlash = Draw(this, "titlelogo_white.png", mid, 0, Point(wh.x / 2, wh.y - 141), 5);
    m_LogoBar = Draw(this, "titlelogo_blackbar.png", mid, 255, Point(wh.x / 2, wordY), 2);
    m_LogoBar.SetScale(246, 1);
    m_LogoLetterN = Draw(this, "titlelogo_n.png", mid, 255, Point(wh.x / 2 - 60, wordY), 4);
    m_LogoLetterA = Draw(this, "titlelogo_a.png", mid, 255, Point(wh.x / 2 - 20, wordY), 4);
    m_LogoLetterE = Draw(this, "titlelogo_e.png", mid, 255, Point(wh.x / 2 + 60, wordY), 4);

    Dispatcher()->setEnabled(false);

    m_LogoFirstWord.RunAction(
        eng::Sequence::create({eng::DelayTime::create(1.0f), eng::TintTo::create(0.2f, 0, 0, 0)}));
    struct Slide {
        const DrawHandle& letter;
        float dx;
        float durationSec;
    };
    const Slide slides[] = {{m_LogoLetterN, 120, 0.6f}, {m_LogoLetterA, 40, 0.1f}, {m_LogoLetterE, 80, 0.3f}};
    for (const Slide& s : slides) {
        eng::Sprite* letter = s.letter.Sprite();
        if (!letter) continue;
        const Point at = letter->getPosition();
        letter->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1.0f), eng::MoveTo::create(s.durationSec, Point(at.x + s.dx, at.y))}));
    }
    m_LogoBar.RunAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::ScaleTo::create(0.6f, 406, 1)}));
    m_LogoSecondWord.RunAction(eng::Sequence::create(
        {eng::DelayTime::create(1.6f), eng::FadeIn::create(0.0f), eng::TintTo::create(0.2f, 255, 255, 255)}));
    SequenceNode(m_LogoFlash)
        ->runAction(eng::Sequence::create({eng::DelayTime::create(1.8f), eng::FadeIn::create(0.2f),
                                           eng::FadeOut::create(0.2f),
                                           eng::CallFunc::create(this, &MainScene::GameStartTouchEnable)}));
}

void MainScene::BuildCounters() {
    const Point wh = DeviceWH::WH();
    char text[32];
    m_GoldIcon = Draw(this, "icon_gold.png", Point(0.5f, 0.5f), 255, Point(20, wh.y - 32), 800);
    std::snprintf(text, sizeof text, "%d G", m_DataManager->GLoad());
    m_GoldLabel = new ImageLabel(this, text, FontPath[LANG_ENGLISH], 17, Point(0, 0.5f), 255, Point(40, wh.y - 35), 800);
    m_BuckIcon = Draw(this, "icon_buck.png", Point(0.5f, 0.5f), 255, Point(20, wh.y - 12), 800);
    std::snprintf(text, sizeof text, "%d B", m_DataManager->CLoad());
    m_BuckLabel = new ImageLabel(this, text, FontPath[LANG_ENGLISH], 17, Point(0, 0.5f), 255, Point(40, wh.y - 15), 800);
}

void MainScene::BuildButtons() {
    const Point wh = DeviceWH::WH();
    const Point mid(0.5f, 0.5f);
    const float cx = wh.x / 2;
    m_StartGameButton = Draw(this, "button_startgame.png", mid, 255, Point(cx, 90), 1);
    m_MusicButton = Draw(this, isMusic == 0 ? "button_music.png" : "button_musicoff.png", mid, 255,
                         Point(cx - 150, 35), 1);
    m_FxButton = Draw(this, isSound == 0 ? "button_fx.png" : "button_fxoff.png", mid, 255, Point(cx - 90, 35), 1);
    // The battle plays another track, so each title starts its own anew.
    if (isMusic == 0) {
        GameSound::StopMusic(false);
        GameSound::PlayMusic("bgm1.mp3");
    }
    m_HowToPlayButton = Draw(this, "button_howtoplay.png", mid, 255, Point(cx - 30, 35), 1);
    m_ShopButton = Draw(this, "button_shop.png", mid, 255, Point(cx + 30, 35), 1);
    m_GameCenterButton = Draw(this, "button_gamecenterand.png", mid, 255, Point(cx + 90, 35), 1);
    m_MoreGamesButton = Draw(this, "button_moregames.png", mid, 255, Point(cx + 150, 35), 1);
}

void MainScene::BuildTitleCommanders() {
    const Point wh = DeviceWH::WH();
    for (int k = 0; k < 6; ++k)
        m_TitleCommander[k] = Draw(this, kTitleCommanderImages[k], Point(0.5f, 0.5f), 255,
                                   Point(wh.x / 2 - 175 + 70 * k, wh.y - 44), 2);
}

// --- frame update -----------------------------------------------------------------

void MainScene::callEveryFrame(float) {
    FriendSlotBuild();
    FriendCountdown();
    CreditPurchases();
    ScrollTopBand();
    AnimateCommanders();
}

// Once the Java side has closed a friend list, the four stored slots are
// filled from the records. An open friend popup keeps what it shows.
void MainScene::FriendSlotBuild() {
    FriendList list;
    if (TakeClosedFriendList(list)) BuildFriendSlots(list);
}

// The friend popup's clock ticks every frame; every 60th tick each resting
// slot on screen loses a second. A rest that runs out builds the popup anew
// (and asks for the records again), which ends this frame's pass. A popup
// already closing (the title has left the friend popup and its question)
// is left to finish closing: built anew, it would stay over the select
// popup with nothing answering it.
void MainScene::FriendCountdown() {
    CommonInterface* ci = m_CommonInterface;
    ci->m_FriendTick += 1;
    if (ci->m_FriendTick % 60 != 0) return;
    for (int i = 0; i < DataManager::kFriendSlots; ++i) {
        const LabelHandle& label = ci->m_FriendTimeLabel[i];
        if (!label || ci->m_FriendCooldown[i] <= 0) continue;
        ci->m_FriendCooldown[i] -= 1;
        if (ci->m_FriendCooldown[i] > 0) {
            label.SetText(CommonInterface::FriendRestText(ci->m_FriendCooldown[i]).c_str());
            continue;
        }
        if (m_PopupState == PS_FRIEND || m_PopupState == PS_PLAY_ALONE) ci->CreateFriendPopup(this);
        return;
    }
}

// A report whose pack is not 1-3 credits nothing but still redraws the counter.
void MainScene::CreditPurchases() {
    d_InappFailState.store(false);
    const int reported = d_InappSuccessState.exchange(0);
    const bool credited = InappPending::Credit();
    if (reported != 0 || credited) ShowBucks();
}

void MainScene::ShowBucks() {
    char text[32];
    std::snprintf(text, sizeof text, "%d B", m_DataManager->CLoad());
    m_BuckLabel.SetText(text);
}

void MainScene::ShowGold() {
    char text[32];
    std::snprintf(text, sizeof text, "%d G", m_DataManager->GLoad());
    m_GoldLabel.SetText(text);
}

// One point right per frame; a strip that passes its own width jumps back
// two widths, behind the other one.
void MainScene::ScrollTopBand() {
    for (const DrawHandle& strip : m_TopLoop) {
        eng::Sprite* sprite = strip.Sprite();
        if (!sprite) continue;
        const float w = sprite->getTexture()->getContentSize().width;
        sprite->setPosition(sprite->getPositionX() + 1, sprite->getPositionY());
        if (sprite->getPositionX() > w) sprite->setPosition(sprite->getPositionX() - 2 * w, sprite->getPositionY());
    }
}

// Title commanders: a new picture every 10 frames; the select popup's
// portraits: every 5 frames while it is the popup on top.
void MainScene::AnimateCommanders() {
    m_FrameCount += 1;
    if (m_FrameCount % 10 == 0)
        for (int k = 0; k < 6; ++k)
            m_TitleCommander[k].SetTexture(
                m_ImageLoading->m_Texture[TextureSlot::TitleCommander(k, (m_FrameCount / 10) % 4)]);
    if (m_PopupState == PS_COMMANDER_SELECT && m_FrameCount % 5 == 0)
        for (int i = 0; i < 8; ++i)
            m_CommonInterface->m_CmdPortrait[i].SetTexture(
                m_ImageLoading->m_Texture[TextureSlot::Portrait(i, (m_FrameCount / 5) % 4)]);
}
