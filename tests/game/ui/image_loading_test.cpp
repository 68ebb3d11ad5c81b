/*
 * Checks which file each slot of the shared texture cache holds, and how its slots are filled and
 * freed. Slots 0 to 59 belong to the title, 60 to 64 to either the how-to pages or the tutorial
 * pages, and 65 to 1172 to the battle. A load fills only empty slots and a delete empties its own
 * range, so what one load leaves behind decides what the next one does.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ImageLoading.h"
#include "tests/support/EngineHarness.h"

namespace {

// The cache is a singleton that outlives each test, so every test must hand it on empty; a slot
// left filled would keep its old texture through the next test's load.
class ImageLoadingTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    ImageLoading* cache = ImageLoading::get_instance();
    // Read while the fixture is built, before a test can change the language, so TearDown can put
    // it back.
    std::string savedLanguage = eng::DeviceLanguage::current();

    void TearDown() override {
        cache->MainSceneTexDelete();
        cache->HelpSceneTexDelete();
        // The battle range is released by hand here. Each pointer must also be cleared, or the
        // next load would take the slot for filled and keep a released texture.
        for (int s = TextureSlot::kBattleFirst; s < TextureSlot::kCount; ++s) {
            if (cache->m_Texture[s]) cache->m_Texture[s]->release();
            cache->m_Texture[s] = nullptr;
        }
        eng::DeviceLanguage::setCurrent(savedLanguage);
    }
    // Gives a readable word for an empty slot, so a failed comparison prints it instead of going
    // through a null pointer.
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
    // 1172 - 65 + 1 = 1108 slots; as many different names means that no file fills two of them.
    EXPECT_EQ(names.size(), 1108u);
    for (int s = 0; s < 65; ++s) EXPECT_EQ(cache->m_Texture[s], nullptr) << s;

    // A unit class takes 36 slots: three leading digits, each with three poses (wait, go, death)
    // of four frames. B3_2_go1.png is class 2, digit 3, pose 1, frame 1 of the block starting at
    // 857, so 857 + 36 + 24 + 4 + 1 = 922.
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
    EXPECT_EQ(TextureSlot::UnitArt(TextureSlot::kBlockB, 7, 1, 0, 0), TextureSlot::kBlockD);
    // The B block has six classes, so class 7 starts at 857 + 6 * 36 = 1073, the first D slot, and
    // class 8 is 36 further on. This holds only while the D block directly follows the B block.
    EXPECT_EQ(TextureSlot::UnitArt(TextureSlot::kBlockB, 8, 1, 0, 0), 1109);
}

// Every name the callers take a texture by holds the file it stands for,
// at both ends of its range; the title's and the battle's ranges are freed
// and filled as wholes.
TEST_F(ImageLoadingTest, EveryNamedSlotHoldsItsFile) {
    using S = TextureSlot;
    // The three loads fill separate ranges, so together they leave no slot empty. The tutorial
    // pages are left out because they share slots 60 to 64 with the how-to pages.
    cache->MainSceneTexLoad();
    cache->HelpSceneTexLoad();
    cache->InGameSceneTexLoad();
    struct Case {
        const char* name;
        int slot;
        const char* file;
    } cases[] = {
        {"TitleCommander(0, 0)", S::TitleCommander(0, 0), "title_rifle1.png"},
        {"TitleCommander(5, 3)", S::TitleCommander(5, 3), "title_medic4.png"},
        {"Portrait(0, 0)", S::Portrait(0, 0), "cmd_rifle1.png"},
        {"Portrait(7, 3)", S::Portrait(7, 3), "cmd_hitman4.png"},
        {"kMusicOn", S::kMusicOn, "button_music.png"},
        {"kMusicOff", S::kMusicOff, "button_musicoff.png"},
        {"kFxOn", S::kFxOn, "button_fx.png"},
        {"kFxOff", S::kFxOff, "button_fxoff.png"},
        {"HowtoPage(1)", S::HowtoPage(1), "howtoplay_01.png"},
        {"HowtoPage(5)", S::HowtoPage(S::kHowtoPages), "howtoplay_05.png"},
        {"UnitArt(kBlockAA, 1, 1, 0, 0)", S::UnitArt(S::kBlockAA, 1, 1, 0, 0), "AA1_1_wait0.png"},
        {"UnitArt(kBlockAA, 8, 3, 2, 3)", S::UnitArt(S::kBlockAA, 8, 3, 2, 3), "AA3_8_death3.png"},
        {"UnitArt(kBlockA, 1, 2, 1, 0)", S::UnitArt(S::kBlockA, 1, 2, 1, 0), "A2_1_go0.png"},
        {"UnitArt(kBlockA, 6, 3, 2, 3)", S::UnitArt(S::kBlockA, 6, 3, 2, 3), "A3_6_death3.png"},
        {"UnitArt(kBlockBB, 1, 1, 0, 0)", S::UnitArt(S::kBlockBB, 1, 1, 0, 0), "BB1_1_wait0.png"},
        {"UnitArt(kBlockBB, 8, 3, 2, 3)", S::UnitArt(S::kBlockBB, 8, 3, 2, 3), "BB3_8_death3.png"},
        {"UnitArt(kBlockB, 1, 1, 0, 0)", S::UnitArt(S::kBlockB, 1, 1, 0, 0), "B1_1_wait0.png"},
        {"UnitArt(kBlockB, 6, 3, 2, 3)", S::UnitArt(S::kBlockB, 6, 3, 2, 3), "B3_6_death3.png"},
        {"UnitArt(kBlockD, 1, 1, 0, 0)", S::UnitArt(S::kBlockD, 1, 1, 0, 0), "D1_1_wait0.png"},
        {"UnitArt(kBlockD, 2, 3, 2, 3)", S::UnitArt(S::kBlockD, 2, 3, 2, 3), "D3_2_death3.png"},
        {"kVehicle", S::kVehicle, "attack03_01.png"},
        {"kVehicle + 1", S::kVehicle + S::kVehicleFrames - 1, "attack03_02.png"},
        {"kPoisonMark", S::kPoisonMark, "effect_poison00.png"},
        {"kPoisonMark + 1", S::kPoisonMark + S::kMarkFrames - 1, "effect_poison01.png"},
        {"kFireMark", S::kFireMark, "effect_fire00.png"},
        {"kFireMark + 1", S::kFireMark + S::kMarkFrames - 1, "effect_fire01.png"},
        {"PassObject(0, 0)", S::PassObject(0, 0), "obj_pass_2x2_00.png"},
        {"PassObject(1, 2)", S::PassObject(1, 2), "obj_pass_2x4_02.png"},
        {"PassObject(2, 3)", S::PassObject(S::kPassShapes - 1, S::kPassFrames - 1), "obj_pass_4x2_03.png"},
        {"LevelBadge(1)", S::LevelBadge(1), "lv_1.png"},
        {"LevelBadge(10)", S::LevelBadge(S::kLevelBadges), "lv_10.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(name(c.slot), c.file) << c.name << " = slot " << c.slot;

    // Every slot must be filled before the deletes, or an empty slot found afterwards would not
    // show which delete emptied it.
    for (int s = 0; s < S::kCount; ++s) ASSERT_NE(cache->m_Texture[s], nullptr) << s;
    cache->MainSceneTexDelete();
    // Comparing the two conditions checks both directions: each title slot is now empty and each
    // slot outside that range is still filled.
    for (int s = 0; s < S::kCount; ++s)
        ASSERT_EQ(cache->m_Texture[s] == nullptr, s >= S::kTitleFirst && s <= S::kTitleLast) << s;
    cache->HelpSceneTexDelete();
    // With the how-to pages gone as well, the battle range is all that remains.
    for (int s = 0; s < S::kCount; ++s)
        ASSERT_EQ(cache->m_Texture[s] != nullptr, s >= S::kBattleFirst && s <= S::kBattleLast) << s;
}

TEST_F(ImageLoadingTest, ASecondLoadFindsEverySlotFilled) {
    cache->MainSceneTexLoad();
    eng::Texture* first[60];
    for (int s = 0; s < 60; ++s) first[s] = cache->m_Texture[s];
    // The live count catches textures that a second load might create and then drop, which
    // comparing the slot pointers alone would not show.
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
    // A real 30 x 30 image gives the texture a size that can be read again after its slot is
    // freed.
    h.writePng("button_music.png", 30, 30, 0x00FF00FF);
    cache->MainSceneTexLoad();
    eng::Texture* t = cache->m_Texture[56];
    EXPECT_EQ(t->getPixelsWide(), 30);
    EXPECT_EQ(t->getSampling(), eng::Sampling::Nearest);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(t);
    // The extra reference keeps the sprite, and through it the texture, alive until the release
    // below, whatever the frame's clean-up does.
    sprite->retain();
    const int live = eng::Texture::liveCount();
    cache->MainSceneTexDelete();
    EXPECT_EQ(cache->m_Texture[56], nullptr);
    // The title's 60 slots give up their textures, and the one the sprite still holds stays, hence
    // 59 fewer.
    EXPECT_EQ(eng::Texture::liveCount(), live - 59);  // only the sprite's texture survives
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 30);
    sprite->release();
    // The sprite's creation left it to the frame's clean-up, so it and its texture go only once a
    // step has run; then all 60 are gone.
    h.step();
    EXPECT_EQ(eng::Texture::liveCount(), live - 60);
    cache->MainSceneTexDelete();  // freeing empty slots does nothing
}

TEST_F(ImageLoadingTest, UndecodableFilesStillFillTheirSlot) {
    h.writeFile("howtoplay_01.png", "not a png");
    cache->HelpSceneTexLoad();
    // Callers get an empty texture rather than a null pointer when the file cannot be decoded.
    ASSERT_NE(cache->m_Texture[60], nullptr);
    EXPECT_TRUE(cache->m_Texture[60]->isEmpty());
}

TEST_F(ImageLoadingTest, TutorialPagesFollowTheLanguage) {
    struct Case {
        const char* lang;
        // German has no set of its own here and gets the English pages.
        const char* first;
    } cases[] = {{"ko", "tutohow01_kr.png"}, {"en", "tutohow01_en.png"}, {"ja", "tutohow01_jp.png"},
                 {"de", "tutohow01_en.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        eng::DeviceLanguage::setCurrent(c.lang);
        cache->TutoHelpSceneTexLoad();
        EXPECT_EQ(name(60), c.first);
        // Index 8 is the last digit of the page number, so tutohow01_kr.png becomes
        // tutohow05_kr.png, the name expected in the fifth and last page slot.
        EXPECT_EQ(name(64), std::string(c.first).replace(8, 1, "5"));
        // Without this delete the next language's load would find slots 60 to 64 filled and keep
        // the previous pages.
        cache->TutoHelpSceneTexDelete();
        EXPECT_EQ(cache->m_Texture[60], nullptr);
    }
    // Whichever set is loaded stays until it is freed.
    cache->HelpSceneTexLoad();
    cache->TutoHelpSceneTexLoad();
    EXPECT_EQ(name(60), "howtoplay_01.png");
}
