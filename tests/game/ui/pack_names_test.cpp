// Every file the texture cache and the holders' users load by name exists
// in the generated asset pack and decodes.
#include <gtest/gtest.h>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "game/ui/ImageLoading.h"
#include "tests/support/EngineHarness.h"

#ifdef SQUAD_ASSET_DIR

namespace {

// The harness is the first member, so it is built before the cache is fetched and destroyed after
// TearDown has released the textures. Its constructor points the asset root at an empty temporary
// folder, which is why SetUp sets the real pack afterwards.
class PackNamesTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    ImageLoading* cache = ImageLoading::get_instance();
    std::string savedLanguage = eng::DeviceLanguage::current();
    void SetUp() override { eng::AssetPaths::setRoot(SQUAD_ASSET_DIR); }
    void TearDown() override {
        // The cache is a singleton that outlives the test, so each released slot is also nulled;
        // otherwise the next user would find a dangling pointer.
        for (int s = 0; s < TextureSlot::kCount; ++s) {
            if (cache->m_Texture[s]) cache->m_Texture[s]->release();
            cache->m_Texture[s] = nullptr;
        }
        eng::DeviceLanguage::setCurrent(savedLanguage);
    }
    void expectFilled(int first, int last) {
        for (int s = first; s <= last; ++s) {
            // ASSERT_NE leaves only this helper, before the dereference below; the calling test
            // goes on.
            ASSERT_NE(cache->m_Texture[s], nullptr) << s;
            EXPECT_FALSE(cache->m_Texture[s]->isEmpty()) << cache->m_Texture[s]->getSourceName();
        }
    }
};

}  // namespace

TEST_F(PackNamesTest, EveryCachedTextureIsInThePack) {
    cache->MainSceneTexLoad();
    expectFilled(0, 59);
    cache->HelpSceneTexLoad();
    expectFilled(60, 64);
    cache->HelpSceneTexDelete();
    // The tutorial help fills the same slots 60 to 64 as the help scene, so each load is deleted
    // before the next language is tried.
    for (const char* lang : {"ko", "en", "ja"}) {
        SCOPED_TRACE(lang);
        eng::DeviceLanguage::setCurrent(lang);
        cache->TutoHelpSceneTexLoad();
        expectFilled(60, 64);
        cache->TutoHelpSceneTexDelete();
    }
    cache->InGameSceneTexLoad();
    expectFilled(65, 1172);
}

TEST_F(PackNamesTest, TheFontsTheGameNamesAreUsable) {
    for (const char* font : {"fonts/BMHANNA_11yrs.ttf", "fonts/orbitron-black.otf", "fonts/PixelMplus10-Regular.ttf"})
        EXPECT_TRUE(eng::Label::isFontFile(font)) << font;
    EXPECT_NE(eng::Director::getInstance()->getBitmapFont("fonts/number.fnt"), nullptr);
}

#endif
