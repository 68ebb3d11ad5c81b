// The commander select popup with its info panel drawn headless with the
// asset pack, written as PNG files into the build folder (screenshots/): a
// levelled commander's panel after a level-up, and a locked commander's
// panel with its description card.
#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/game/scenes/title/TitleFixture.h"
#include "tests/support/ScreenPixels.h"

using eng::Point;

namespace {

// Window points on a 568 x 320 window: the popup's point q lies at q + (54, 10).
Point InSelect(float x, float y) { return Point(x + 54, y + 10); }

class InfoPanelScreenshot : public titletest::TitleFixture {
protected:
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::string folder = std::string(SQUAD_BINARY_DIR) + "/screenshots";
    DataManager* data = DataManager::get_instance();

    void SetUp() override {
        eng::AssetPaths::setRoot(SQUAD_ASSET_DIR);
        renderer = eng::SdlRenderer::createOffscreen(1136, 640);
        ASSERT_NE(renderer, nullptr);
        engine().director()->setRenderer(renderer.get());
        std::filesystem::create_directories(folder);
        // A returning player: rifle 4, swat 2, sniper locked.
        data->TutoSave(1);
        data->CLVSave(0, 4);
        data->CLVSave(1, 2);
        data->GSave(3000);
        data->WaveSave(12);
    }
    void TearDown() override {
        engine().director()->setRenderer(nullptr);
        renderer.reset();
    }
    void press(Point p) {
        engine().touchDown(p);
        engine().step();
        engine().touchUp(p);
        engine().step();
    }
    void expectShown(const ImageDraw* holder, double share, const char* what) {
        ASSERT_NE(holder, nullptr) << what;
        const harness::TexelsShown t = harness::ShownTexels(*renderer, holder->m_Sprite);
        EXPECT_TRUE(t.atLeast(share)) << what << ": " << t;
    }
    void shoot(const std::string& name) {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(renderer->saveScreenshot(path)) << path;
        eng::Image written;
        ASSERT_TRUE(written.initWithFile(path)) << path;
        EXPECT_EQ(written.getWidth(), 1136);
    }
};

}  // namespace

TEST_F(InfoPanelScreenshot, ALevelledCommanderAndALockedOnesCard) {
    MainScene* title = startLaterTitle();
    engine().step(30);
    press(Point(284, 90));  // the title's start button
    engine().step(30);
    ASSERT_EQ(title->m_PopupState, PS_COMMANDER_SELECT);
    press(InSelect(95, 190));  // the swat
    press(InSelect(370, 101));  // its level-up: 600 gold
    engine().step(15);
    EXPECT_EQ(data->CLVLoad(1), 3);
    shoot("info_panel_swat_levelled.png");
    CommonInterface* popups = CommonInterface::get_instance();
    expectShown(popups->m_InfoPanel, 0.4, "the swat's info panel");  // its texts and buttons cover the rest
    expectShown(popups->m_CmdPortrait[1], 0.6, "the swat's portrait, chosen");  // under its level and mark

    press(InSelect(150, 190));  // the locked sniper: its card at once
    engine().step(15);
    ASSERT_NE(CommonInterface::get_instance()->m_InfoCard, nullptr);
    shoot("info_panel_sniper_card.png");
    expectShown(popups->m_InfoCard, 0.8, "the sniper's card");
}

// The best-condition mark sits on the bottom of a portrait, where the
// portrait carries no word of its own: hidden, it leaves nothing white there.
TEST_F(InfoPanelScreenshot, TheBestConditionMarksCoverNoWordOfThePortraits) {
    startLaterTitle();
    engine().step(30);
    press(Point(284, 90));  // the title's start button
    engine().step(30);
    CommonInterface* popups = CommonInterface::get_instance();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ImageDraw* mark = popups->m_CmdCondition[k];
        ASSERT_NE(mark, nullptr);  // both rests ran out long ago
        const eng::Rect under = harness::ScreenBox(mark->m_Sprite);
        mark->m_Sprite->setOpacity(0);
        engine().step();
        EXPECT_EQ(harness::WhitePixelsIn(*renderer, under), 0);
    }
}

#endif
