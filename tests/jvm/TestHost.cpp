// The JVM test's host library, libsquadtesthost.so: what the engine's own
// Java side (the renderer view of the app) does to start the game and run
// its frames, here headless, and a look at what the game stored, for
// tests/jvm/java/jvmtest/JvmTest.java. It links libsquadgame.so, so it runs
// the very game the Java VM loaded, with the bridge that JNI_OnLoad set up.
#include <jni.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/SilentAudioPlayer.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/scene/Application.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/app/AppInit.h"
#include "game/app/GameSharing.h"
#include "game/data/DataManager.h"

namespace {

// The game's log since open().
std::unique_ptr<eng::LogCapture> g_log;

std::string Text(JNIEnv* env, jstring text) {
    std::string out;
    eng::JavaBridge::readUtf8(env, text, out);
    return out;
}

}  // namespace

extern "C" {

// The game's own JNI_OnLoad is libsquadgame's; without this one the VM would
// find that one through this library and run it twice.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

JNIEXPORT void JNICALL Java_jvmtest_TestHost_open(JNIEnv* env, jclass, jstring dataDir, jstring assetDir) {
    g_log.reset(new eng::LogCapture);
    const std::string assets = Text(env, assetDir);
    if (!assets.empty()) eng::AssetPaths::setRoot(assets);
    eng::DataFolder::setOverride(Text(env, dataDir));
    eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::openOrMemory(eng::DataFolder::storeFilePath()));
    eng::AudioPlayer::setShared(std::make_unique<eng::SilentAudioPlayer>());
    eng::DeviceLanguage::setCurrent("en");
}

JNIEXPORT void JNICALL Java_jvmtest_TestHost_prepareReturningPlayer(JNIEnv*, jclass) {
    DataManager::get_instance()->CLVSave(1, 3);
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    store.setBool("isWebView", true);
    store.setDouble("webviewTime", 0.0);
    store.flush();
}

JNIEXPORT jboolean JNICALL Java_jvmtest_TestHost_launch(JNIEnv* env, jclass, jobject activity) {
    app_native_init(env, activity);
    eng::Application* app = eng::Application::getInstance();
    if (!app) return JNI_FALSE;
    app->initGLContextAttrs();
    eng::Director::getInstance()->setOpenGLView(eng::GLView::createWithRect("Squad Battle", eng::Rect(0, 0, 1136, 640)));
    return app->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jvmtest_TestHost_runFrames(JNIEnv*, jclass, jint frames) {
    eng::Director* director = eng::Director::getInstance();
    for (jint i = 0; i < frames; ++i) director->stepFrame();
}

JNIEXPORT void JNICALL Java_jvmtest_TestHost_gameServices(JNIEnv*, jclass, jint rounds) {
    for (jint i = 0; i < rounds; ++i) {
        GameSharing::SubmitScore(1, 2, 3, 4, 5, 0);
        GameSharing::ShowLeaderboards(0);
        GameSharing::UnlockAchivement(1);
        GameSharing::ShowAchievementsUI();
        GameSharing::LoadWebview();
    }
}

JNIEXPORT void JNICALL Java_jvmtest_TestHost_showAchievementsOnNativeThread(JNIEnv*, jclass) {
    std::thread game([] { GameSharing::ShowAchievementsUI(); });
    game.join();
}

JNIEXPORT jint JNICALL Java_jvmtest_TestHost_bucks(JNIEnv*, jclass) { return DataManager::get_instance()->CLoad(); }

JNIEXPORT jbyteArray JNICALL Java_jvmtest_TestHost_friendSlotId(JNIEnv* env, jclass, jint slot) {
    const std::string id = DataManager::get_instance()->FriendListIDLoad(slot);
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(id.size()));
    if (bytes)
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(id.size()), reinterpret_cast<const jbyte*>(id.data()));
    return bytes;
}

JNIEXPORT jint JNICALL Java_jvmtest_TestHost_friendSlotCode(JNIEnv*, jclass, jint slot) {
    return DataManager::get_instance()->FriendListInfoLoad(slot);
}

JNIEXPORT jboolean JNICALL Java_jvmtest_TestHost_logHas(JNIEnv* env, jclass, jstring fragment) {
    return g_log && g_log->containsDebug(Text(env, fragment)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jvmtest_TestHost_close(JNIEnv*, jclass) {
    eng::Director::destroyInstance();
    delete eng::Application::getInstance();
    eng::KeyValueStore::setShared(nullptr);
    eng::AudioPlayer::setShared(nullptr);
    g_log.reset();
}

}  // extern "C"
