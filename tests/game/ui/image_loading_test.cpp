#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ImageLoading.h"
#include "tests/support/EngineHarness.h"

namespace {

class ImageLoadingTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    ImageLoading* cache = ImageLoading::get_instance();
    std::string savedLanguage = eng::DeviceLanguage::current();

    void TearDown() override {
        cache->MainSceneTexDelete();
        cache->HelpSceneTexDelete();
        for (int s = 65; s < ImageLoading::kSlotCount; ++s) {
            if (cache->m_Texture[s]) cache->m_Texture[s]->release();
            cache->m_Texture[s] = nullptr;
        }
        eng::DeviceLanguage::setCurrent(savedLanguage);
    }
    std::string name(int slot) const {
        return cache->m_Texture[slot] ? cache->m_Texture[slot]->getSourceName() : std::string("(empty)");
    }
};

}  // namespace

TEST_F(ImageLoadingTest, BattleSlotsAreDistinctAndCoverTheirRangeOneToOne) {
    cache->InGameSceneTexLoad();
    std::set<std::string> names;
    for (int s = 65; s <= 1172; ++s) {
        ASSERT_NE(cache->m_Texture[s], nullptr) << s;
        names.insert(name(s));
    }
    EXPECT_EQ(names.size(), 1108u);
    for (int s = 0; s < 65; ++s) EXPECT_EQ(cache->m_Texture[s], nullptr) << s;

    struct Case {
        int slot;
        const char* file;
    } cases[] = {
        {65, "AA1_1_wait0.png"},      {922, "B3_2_go1.png"},          {1120, "D1_2_death3.png"},
        {1144, "D3_2_death3.png"},    {568, "A3_6_death3.png"},       {569, "BB1_1_wait0.png"},
        {1073, "D1_1_wait0.png"},     {1145, "attack03_01.png"},      {1146, "attack03_02.png"},
        {1147, "effect_poison00.png"}, {1150, "effect_fire01.png"},   {1151, "obj_pass_2x2_00.png"},
        {1158, "obj_pass_2x4_03.png"}, {1162, "obj_pass_4x2_03.png"}, {1163, "lv_1.png"},
        {1172, "lv_10.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(name(c.slot), c.file) << c.slot;
    // A dog looked up as an enemy soldier of class 7 or 8 lands on the dog block.
    EXPECT_EQ(ImageLoading::UnitArtSlot(ImageLoading::kBlockB, 7, 1, 0, 0), ImageLoading::kBlockD);
    EXPECT_EQ(ImageLoading::UnitArtSlot(ImageLoading::kBlockB, 8, 1, 0, 0), 1109);
}

TEST_F(ImageLoadingTest, ASecondLoadFindsEverySlotFilled) {
    cache->MainSceneTexLoad();
    eng::Texture* first[60];
    for (int s = 0; s < 60; ++s) first[s] = cache->m_Texture[s];
    const int live = eng::Texture::liveCount();
    cache->MainSceneTexLoad();
    EXPECT_EQ(eng::Texture::liveCount(), live);
    for (int s = 0; s < 60; ++s) EXPECT_EQ(cache->m_Texture[s], first[s]) << s;
    EXPECT_EQ(name(0), "title_rifle1.png");
    EXPECT_EQ(name(23), "title_medic4.png");
    EXPECT_EQ(name(24), "cmd_rifle1.png");
    EXPECT_EQ(name(55), "cmd_hitman4.png");
    EXPECT_EQ(name(56), "button_music.png");
    EXPECT_EQ(name(59), "button_fxoff.png");
}

TEST_F(ImageLoadingTest, AFreedSlotsTextureLivesWhileASpriteHoldsIt) {
    h.writePng("button_music.png", 30, 30, 0x00FF00FF);
    cache->MainSceneTexLoad();
    eng::Texture* t = cache->m_Texture[56];
    EXPECT_EQ(t->getPixelsWide(), 30);
    EXPECT_EQ(t->getSampling(), eng::Sampling::Nearest);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(t);
    sprite->retain();
    const int live = eng::Texture::liveCount();
    cache->MainSceneTexDelete();
    EXPECT_EQ(cache->m_Texture[56], nullptr);
    EXPECT_EQ(eng::Texture::liveCount(), live - 59);  // only the sprite's texture survives
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 30);
    sprite->release();
    h.step();
    EXPECT_EQ(eng::Texture::liveCount(), live - 60);
    cache->MainSceneTexDelete();  // freeing empty slots does nothing
}

TEST_F(ImageLoadingTest, UndecodableFilesStillFillTheirSlot) {
    h.writeFile("howtoplay_01.png", "not a png");
    cache->HelpSceneTexLoad();
    ASSERT_NE(cache->m_Texture[60], nullptr);
    EXPECT_TRUE(cache->m_Texture[60]->isEmpty());
}

TEST_F(ImageLoadingTest, TutorialPagesFollowTheLanguage) {
    struct Case {
        const char* lang;
        const char* first;
    } cases[] = {{"ko", "tutohow01_kr.png"}, {"en", "tutohow01_en.png"}, {"ja", "tutohow01_jp.png"},
                 {"de", "tutohow01_en.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        eng::DeviceLanguage::setCurrent(c.lang);
        cache->TutoHelpSceneTexLoad();
        EXPECT_EQ(name(60), c.first);
        EXPECT_EQ(name(64), std::string(c.first).replace(8, 1, "5"));
        cache->TutoHelpSceneTexDelete();
        EXPECT_EQ(cache->m_Texture[60], nullptr);
    }
    // Whichever set is loaded stays until it is freed.
    cache->HelpSceneTexLoad();
    cache->TutoHelpSceneTexLoad();
    EXPECT_EQ(name(60), "howtoplay_01.png");
}
