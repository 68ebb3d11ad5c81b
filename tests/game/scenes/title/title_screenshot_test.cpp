// The title drawn headless with the asset pack, written as PNG files into
// the build folder (screenshots/): the first title of a run during its
// intro and after it, and a later title, each checked for what it shows.
#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Image.h"
#include "game/data/DataManager.h"
#include "tests/game/scenes/title/TitleFixture.h"
#include "tests/support/ScreenPixels.h"

using eng::Point;

namespace {

class TitleScreenshot : public harness::GameFixture {
protected:
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::string folder = std::string(SQUAD_BINARY_DIR) + "/screenshots";
    int frame = 0;

    void SetUp() override {
        eng::AssetPaths::setRoot(SQUAD_ASSET_DIR);
        renderer = eng::SdlRenderer::createOffscreen(1136, 640);
        ASSERT_NE(renderer, nullptr);
        engine().director()->setRenderer(renderer.get());
        std::filesystem::create_directories(folder);
        // A player with some gold and bucks.
        DataManager::get_instance()->GSave(12500);
        DataManager::get_instance()->CSave(37);
    }
    void TearDown() override {
        engine().director()->setRenderer(nullptr);
        renderer.reset();
    }

    // Steps to `seconds` after the title's start and writes the frame.
    void shootAt(double seconds, const std::string& name) {
        const int target = static_cast<int>(std::lround(seconds * 60.0));
        engine().step(target - frame);
        frame = target;
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(renderer->saveScreenshot(path)) << path;
        eng::Image written;
        ASSERT_TRUE(written.initWithFile(path)) << path;
        EXPECT_EQ(written.getWidth(), 1136);
        EXPECT_EQ(written.getHeight(), 640);
    }
    // The pixels of the logo's second line inside its bar (406 x 40 points
    // centred on (W/2, H - 161), between its gold edges), row by row.
    std::vector<uint32_t> secondLine() {
        std::vector<uint32_t> out;
        const Point from = renderer->designToPixel(Point(284 - 200, 320 - 161 + 19));
        const Point to = renderer->designToPixel(Point(284 + 200, 320 - 161 - 19));
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) out.push_back(renderer->pixelAt(x, y));
        return out;
    }
    // Whether the frame drawn last shows at least `share` of the opaque
    // texels of `holder`'s sprite as they are.
    void expectShown(const ImageDraw* holder, double share, const char* what) {
        ASSERT_NE(holder, nullptr) << what;
        const harness::TexelsShown t = harness::ShownTexels(*renderer, holder->m_Sprite);
        EXPECT_TRUE(t.atLeast(share)) << what << ": " << t;
    }
    MainScene* runningTitle() {
        eng::Scene* scene = engine().director()->getRunningScene();
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<MainScene*>(scene->getChildren()[0]);
    }
    bool black(Point design) {
        const Point px = renderer->designToPixel(design);
        return (renderer->pixelAt(static_cast<int>(px.x), static_cast<int>(px.y)) & 0xFFFFFF00u) == 0;
    }
};

// Where the title's elements lie in design points.
const Point kSamples[] = {{284, 160}, {20, 288}, {284, 90}, {109, 276}, {459, 276}, {434, 35}};

}  // namespace

TEST_F(TitleScreenshot, FirstRunThroughTheIntroAndALaterTitle) {
    engine().runScene(MainScene::createScene());
    shootAt(0.25, "title_first_run_0.25s_maker_logo.png");
    shootAt(1.0, "title_first_run_1.0s.png");
    // The cover is fully dark at 1.0 s: the maker logo gives way to the presents card.
    for (const Point& p : kSamples) EXPECT_TRUE(black(p)) << p.x << "," << p.y;
    shootAt(1.75, "title_first_run_1.75s_presents.png");
    shootAt(2.5, "title_first_run_2.5s.png");
    // The cover is gone: the title shows with the logo about to assemble.
    EXPECT_FALSE(black(Point(284, 250)));
    shootAt(5.0, "title_first_run_5.0s.png");
    EXPECT_FALSE(black(Point(284, 250)));
    // The intro is over: the title's buttons stand as drawn.
    MainScene* title = runningTitle();
    ASSERT_NE(title, nullptr);
    expectShown(title->m_StartGameButton, 0.9, "the start button");
    expectShown(title->m_ShopButton, 0.9, "the shop button");

    engine().director()->replaceScene(MainScene::createScene());
    frame = 0;
    engine().step();
    shootAt(1.0, "title_second_entry.png");
    EXPECT_FALSE(black(Point(284, 250)));
    title = runningTitle();
    ASSERT_NE(title, nullptr);
    expectShown(title->m_StartGameButton, 0.9, "the start button");
    expectShown(title->m_LogoBar, 0.5, "the logo's bar");
}

// The intro's pieces compose as it places them: once it is over, the black
// first word has disappeared into the bar and the three slid letters stand
// on their own letters of the second word, so the line reads as the finished
// logo of every later title. Only the loose letters' soft outer edges,
// drawn twice, may come out a shade darker.
TEST_F(TitleScreenshot, TheIntrosSecondLineEndsAsTheFinishedLogo) {
    engine().runScene(MainScene::createScene());
    engine().step(300);  // 5 s: the intro's last flash has faded
    const std::vector<uint32_t> intro = secondLine();
    engine().director()->replaceScene(MainScene::createScene());
    engine().step(60);
    const std::vector<uint32_t> later = secondLine();
    ASSERT_EQ(intro.size(), later.size());
    ASSERT_FALSE(intro.empty());
    int worst = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < intro.size(); ++i)
        for (int shift : {24, 16, 8}) {
            const int a = static_cast<int>((intro[i] >> shift) & 0xFF);
            const int b = static_cast<int>((later[i] >> shift) & 0xFF);
            if (std::abs(a - b) > worst) {
                worst = std::abs(a - b);
                worstAt = i;
            }
        }
    EXPECT_LE(worst, 24) << "pixel " << worstAt << " of the line";
}

#endif
