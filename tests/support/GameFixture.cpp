#include "tests/support/GameFixture.h"

#include <atomic>
#include <cstring>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Application.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/MainScene.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ImageLoading.h"

namespace harness {

namespace {

// The game's globals as they are when the program loads.
void resetGameGlobals() {
    m_WhoSelect = 1;
    m_WaveSelect = 0;
    m_WhoFriendSelect = 0;
    d_bestconditionKind = 0;
    isSound = 1;
    isMusic = 1;
    b_homebutton = false;
    d_GameBGResizeWidth = 0;
    d_GameBGResizeHeight = 0;
    TutorialState = 0;
    d_ContinueBuckCost = 0;
    d_isLogoEffect = true;
    MainTutoState = 0;
    d_InappSuccessState = 0;
    d_InappFailState = false;
    ClearFriendRecords();
}

// The singletons that hold sprites or textures of a test's engine.
void releaseSceneSingletons() {
    CommonInterface::releaseinstance();
    ImageLoading* textures = ImageLoading::get_instance();
    for (eng::Texture*& texture : textures->m_Texture) {
        if (texture) texture->release();
        texture = nullptr;
    }
}

}  // namespace

const std::vector<ActivityMethod>& GameFixture::activityMethods() {
    static const std::vector<ActivityMethod> methods = {
        {"isGPGSupported", "()Z"},
        {"openLeaderboard", "(I)V"},
        {"submitScoreToLeaderboard1", "(I)V"},
        {"submitScoreToLeaderboard2", "(I)V"},
        {"submitScoreToLeaderboard3", "(I)V"},
        {"submitScoreToLeaderboard4", "(I)V"},
        {"submitScoreToLeaderboard5", "(I)V"},
        {"openLeaderboardUI", "()V"},
        {"openAchievement", "(I)V"},
        {"updateAchievement", "(I)V"},
        {"showAchievements", "()V"},
        {"loadWebview", "()V"},
        {"PvpDataLoad", "()V"},
        {"JniInApp1", "()V"},
        {"JniInApp2", "()V"},
        {"JniInApp3", "()V"},
        {"JniopenURL", "()V"},
        {"JniopenReview", "()V"},
        {"CallSNS", "(IIII)V"},
    };
    return methods;
}

GameFixture::GameFixture() {
    eng::KeyValueStore::setShared(nullptr);
    auto clock = std::make_unique<eng::ManualClock>(kStartTime);
    m_clock = clock.get();
    eng::Clock::setShared(std::move(clock));
    auto audio = std::make_unique<eng::RecordingAudioPlayer>();
    m_audio = audio.get();
    eng::AudioPlayer::setShared(std::move(audio));
    m_java = std::make_unique<eng::JavaCallRecorder>();
    for (const ActivityMethod& m : activityMethods()) {
        if (std::strcmp(m.name, "isGPGSupported") == 0)
            m_java->addBooleanMethod(AppActivity::ClassPath, m.name, m.signature, true);
        else
            m_java->addVoidMethod(AppActivity::ClassPath, m.name, m.signature);
    }
    eng::DeviceLanguage::setCurrent("en");
    eng::srand(kSeed);
    resetGameGlobals();
    releaseSceneSingletons();
}

GameFixture::~GameFixture() {
    releaseSceneSingletons();
    delete eng::Application::getInstance();
    m_java.reset();
    resetGameGlobals();
    eng::DeviceLanguage::setCurrent("en");
    eng::AudioPlayer::setShared(nullptr);
    eng::Clock::setShared(nullptr);
    eng::KeyValueStore::setShared(nullptr);
}

eng::RecordingKeyValueStore& GameFixture::useRecordingStore() {
    auto store = std::make_unique<eng::RecordingKeyValueStore>();
    eng::RecordingKeyValueStore& out = *store;
    eng::KeyValueStore::setShared(std::move(store));
    return out;
}

void GameFixture::leaveOut(const char* name, const char* signature) {
    eng::JavaEnvStandIn::shared().unregisterMethod(AppActivity::ClassPath, name, signature);
}

void GameFixture::setGPGSupported(bool answer) {
    m_java->addBooleanMethod(AppActivity::ClassPath, "isGPGSupported", "()Z", answer);
}

}  // namespace harness
