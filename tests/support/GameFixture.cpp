/*
 * Builds the ground a game test runs on and takes it down again, looking for leftovers on the way.
 * The constructor counts live nodes, makes the engine, puts test doubles behind the shared
 * services, registers the activity's Java methods and resets the globals. The destructor depends
 * on its order: the battle check needs the engine alive, the node check needs it gone. The raw
 * clock and audio pointers only watch objects that the shared services own.
 */
#include "tests/support/GameFixture.h"

#include <atomic>
#include <cstring>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Director.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/app/WebviewManager.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageLoading.h"

namespace harness {

namespace {

// The singletons that hold sprites or textures of a test's engine.
void releaseSceneSingletons() {
    CommonInterface::releaseinstance();
    ImageLoading* textures = ImageLoading::get_instance();
    // The loop variable refers to the slot itself, so clearing it empties the array and the next
    // call, in the following constructor, does not release the same texture twice.
    for (eng::Texture*& texture : textures->m_Texture) {
        if (texture) texture->release();
        texture = nullptr;
    }
}

// The game's nodes that live for the whole run once made: the stored
// progress, the texture cache, the action recipes and the web notice.
int LifelongNodes() {
    // The sum runs from 0 to 4, one for each singleton that exists. Both node counts subtract it,
    // so a singleton first made during a test is not taken for a leak.
    return (DataManager::instance != nullptr) + (ImageLoading::instance != nullptr) +
           (AnimationManager::instance != nullptr) + (WebviewManager::instance != nullptr);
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
    // Taken before the engine exists, so that nodes the engine makes count as the test's own.
    m_nodesBefore = eng::Node::liveCount() - LifelongNodes();
    m_engine = std::make_unique<EngineHarness>();
    eng::KeyValueStore::setShared(nullptr);
    auto clock = std::make_unique<eng::ManualClock>(kStartTime);
    // The plain pointer has to be read before the move, which leaves `clock` empty.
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
    ResetGameGlobals();
    releaseSceneSingletons();
}

GameFixture::~GameFixture() {
    // Has to come first: it looks for the battle in the engine's running scene.
    checkBattleLeft();
    releaseSceneSingletons();
    delete eng::Application::getInstance();
    m_java.reset();
    ResetGameGlobals();
    eng::DeviceLanguage::setCurrent("en");
    // Comes after the singletons and the application are released, so nodes freed with them are
    // not reported, and before the audio player and clock are taken away.
    checkNoNodeLeft();
    eng::AudioPlayer::setShared(nullptr);
    eng::Clock::setShared(nullptr);
    eng::KeyValueStore::setShared(nullptr);
}

InGameScene* GameFixture::runningBattle() const {
    eng::Scene* running = m_engine ? m_engine->director()->getRunningScene() : nullptr;
    for (eng::Node* node : EngineHarness::allNodes(running))
        if (auto* battle = dynamic_cast<InGameScene*>(node)) return battle;
    return nullptr;
}

void GameFixture::checkBattleLeft() {
    if (CCountFunc::instance || CUnitManager::instance || CEffectManager::instance) {
        // ADD_FAILURE marks the test failed without leaving the function, so the clean-up below
        // still runs.
        ADD_FAILURE() << "the test left its battle behind:" << (CCountFunc::instance ? " the battle state" : "")
                      << (CUnitManager::instance ? " the unit manager" : "")
                      << (CEffectManager::instance ? " the effect manager" : "");
        InGameScene::LeaveBattle(runningBattle());
        InGameScene::LeaveBattle(nullptr);
    }
}

void GameFixture::checkNoNodeLeft() {
    // The engine has to go before the count. With m_nodesBefore at 9, 12 nodes alive now and 3 of
    // them lifelong, 12 - 3 - 9 = 0 and nothing is reported.
    m_engine.reset();
    const int left = eng::Node::liveCount() - LifelongNodes() - m_nodesBefore;
    if (left != 0) ADD_FAILURE() << left << " nodes outlived the test's engine";
}

eng::RecordingKeyValueStore& GameFixture::useRecordingStore() {
    auto store = std::make_unique<eng::RecordingKeyValueStore>();
    // The reference stays good after the move: a unique_ptr hands over the object without
    // relocating it.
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
