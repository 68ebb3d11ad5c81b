// The friend popup drawn headless with the asset pack, written as a PNG
// file into the build folder (screenshots/): the built-in friend and a
// listed friend available, a resting friend with its rest, an empty slot.
#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/ui/ImageLabel.h"
#include "tests/game/scenes/title/TitleFixture.h"
#include "tests/support/ScreenPixels.h"

using eng::Point;

namespace {

class FriendScreenshot : public harness::GameFixture {
protected:
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::string folder = std::string(SQUAD_BINARY_DIR) + "/screenshots";

    void SetUp() override {
        eng::AssetPaths::setRoot(SQUAD_ASSET_DIR);
        renderer = eng::SdlRenderer::createOffscreen(1136, 640);
        ASSERT_NE(renderer, nullptr);
        engine().director()->setRenderer(renderer.get());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        engine().director()->setRenderer(nullptr);
        renderer.reset();
    }
    void tap(Point p) {
        engine().touchDown(p);
        engine().touchUp(p);
        engine().step();
    }
    void send(int code, const char* id, int index) {
        JNIEnv* env = eng::JavaBridge::shared().env();
        jstring name = env->NewStringUTF(id);
        Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, code, name, index);
        env->DeleteLocalRef(name);
    }
};

}  // namespace

TEST_F(FriendScreenshot, TheFriendPopupOverTheSelectPopup) {
    DataManager* data = DataManager::get_instance();
    data->TutoSave(1);
    data->CLVSave(0, 4);
    data->CLVSave(1, 12);
    d_isLogoEffect = false;
    engine().runScene(MainScene::createScene());
    engine().step(30);

    // bob rests for 1:02:05 more; alice is free.
    data->FriendListIDSave("bob", 3);
    clock().advance(3725 - 21600);
    data->YourIDSave(3, false);
    clock().advance(21600 - 3725);
    send(1202, "alice", 0);
    send(3008, "bob", 1);
    send(0, "", 0);
    engine().step();
    ASSERT_EQ(data->FriendListIDLoad(2), "bob");

    tap(Point(284, 90));        // the title's start button
    engine().step(24);          // the select popup's pop-in
    tap(Point(405 + 54, 27 + 10));  // its wave-1 start
    CommonInterface* popups = CommonInterface::get_instance();
    ASSERT_NE(popups->m_FriendBg, nullptr);
    // Every element of the popup found its art in the pack.
    ImageDraw* const drawn[] = {popups->m_FriendBg, popups->m_FriendTitle, popups->m_AloneButton,
                                popups->m_FriendBackButton};
    for (ImageDraw* d : drawn) EXPECT_NE(d->m_Sprite, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(popups->m_FriendRow[i]->m_Sprite, nullptr) << i;
        EXPECT_NE(popups->m_FriendButton[i]->m_Sprite, nullptr) << i;
        if (i < 3) {
            EXPECT_NE(popups->m_FriendPortrait[i]->m_Sprite, nullptr) << i;
        }
    }
    engine().step(2);
    const std::string path = folder + "/title_friend_popup.png";
    ASSERT_TRUE(renderer->saveScreenshot(path)) << path;
    eng::Image written;
    ASSERT_TRUE(written.initWithFile(path)) << path;
    EXPECT_EQ(written.getWidth(), 1136);
    // The popup as drawn: its title, alice's pick button and the back button.
    for (const ImageDraw* d :
         {popups->m_FriendTitle.get(), popups->m_FriendButton[1].get(), popups->m_FriendBackButton.get()}) {
        const harness::TexelsShown t = harness::ShownTexels(*renderer, d->m_Sprite);
        EXPECT_TRUE(t.atLeast(0.6)) << d->m_Sprite->getTexture()->getSourceName() << ": " << t;
    }

    // bob's countdown stands on a button without a word of its own: hidden,
    // it leaves nothing white there.
    ImageLabel* rest = popups->m_FriendTimeLabel[2];
    ASSERT_NE(rest, nullptr);
    const eng::Rect under = harness::ScreenBox(rest->m_Label);
    rest->m_Label->setOpacity(0);
    for (eng::Label* outline : rest->m_Shadow) outline->setOpacity(0);
    engine().step();
    EXPECT_EQ(harness::WhitePixelsIn(*renderer, under), 0);
}

#endif
