/*
 * Builds the ground for tests of player-side units on top of UnitsTest, whose constructor has
 * already run the scene and made the manager. The constructor writes the images that are looked up
 * by file name and fills the texture cache with empty textures that carry only a name, so a unit's
 * current frame can be read back as text. Units come from make(), landed() or active(), each
 * building on the one before. Two clocks move them separately: frames() steps the engine's timed
 * actions, update() runs the unit's own per-frame work.
 */
#include "tests/game/battle/units/CharacterFixture.h"

#include <cstdio>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/data/DataManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace character_test {

namespace {

const char* const kPoses[3] = {"wait", "go", "death"};

// The pose indexes kPoses, so it must be 0 to 2. Block AA, view 2, class 1, pose 1 and frame 3
// give AA2_1_go3.png.
std::string artName(const char* block, int view, int unitClass, int pose, int frame) {
    char name[40];
    std::snprintf(name, sizeof name, "%s%d_%d_%s%d.png", block, view, unitClass, kPoses[pose], frame);
    return name;
}

// Puts an empty texture named `name` into `slot`, as the battle's loading
// would with a file it could not decode.
void fillSlot(ImageLoading* cache, int slot, const std::string& name) {
    eng::Texture* texture = eng::Texture::createEmpty();
    texture->setSourceName(name);
    cache->m_Texture[slot] = texture;
}

}  // namespace

std::vector<std::string> characterImageFiles() {
    std::vector<std::string> files = {"effect_rope.png", "effect_help.png", "effect_Thx.png", "hp_background.png",
                                      "hp.png",          "1pixel.png",      "icon_cmd.png",   "icon_cmdwhite.png",
                                      "lv_1.png"};
    for (int view = 1; view <= 3; ++view) {
        for (int c = 1; c <= 8; ++c) files.push_back(artName("AA", view, c, 1, 0));
        for (int c = 1; c <= 6; ++c) files.push_back(artName("A", view, c, 1, 0));
    }
    for (int i = 1; i <= 4; ++i) files.push_back("lv_w" + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i) files.push_back("effect_lvup_" + std::to_string(i) + ".png");
    return files;
}

std::vector<std::string> characterSoundFiles() {
    return {"man1.wav", "man2.wav", "girl1.wav", "girl2.wav", "cool1.wav", "cool2.wav", "cool3.wav"};
}

CharacterTest::CharacterTest() {
    for (const std::string& file : characterImageFiles()) engine().writePng(file, 64, 64);
    engine().writePng("effect_poison00.png", 8, 8);
    engine().writePng("effect_fire00.png", 8, 8);

    ImageLoading* cache = ImageLoading::get_instance();
    for (int c = 1; c <= 8; ++c)
        for (int view = 1; view <= 3; ++view)
            for (int pose = 0; pose < 3; ++pose)
                for (int frame = 0; frame < 4; ++frame) {
                    fillSlot(cache, TextureSlot::UnitArt(TextureSlot::kBlockAA, c, view, pose, frame),
                             artName("AA", view, c, pose, frame));
                    // Block A has classes 1 to 6 only, so classes 7 and 8 fill slots of block AA
                    // alone.
                    if (c <= 6)
                        fillSlot(cache, TextureSlot::UnitArt(TextureSlot::kBlockA, c, view, pose, frame),
                                 artName("A", view, c, pose, frame));
                }
    for (int n = 1; n <= 10; ++n) fillSlot(cache, TextureSlot::LevelBadge(n), "lv_" + std::to_string(n) + ".png");
    data = DataManager::get_instance();
}

// The manager owns the unit from here on; callers keep a plain pointer and must not delete it.
Character* CharacterTest::make(int kind, e_direction dir, e_isUser user, eng::Point pos) {
    auto* unit = new Character(layer, dir, pos, kind, user);
    manager->AddUnit(unit);
    return unit;
}

Character* CharacterTest::landed(int kind, e_direction dir, e_isUser user) {
    Character* unit = make(kind, dir, user);
    frames(25);
    return unit;
}

// Built as USER_AI because only a unit waiting for rescue can join this way. The 151 engine frames
// run no unit update, and both counters are zeroed at the end so that tests can count frames from
// 0.
Character* CharacterTest::active(int kind, e_direction dir) {
    Character* unit = landed(kind, dir, USER_AI);
    unit->RescueUnit();
    frames(60 + 91);  // joins after 1 s; the range flash fades in 1.5 s
    unit->m_AniFrame = 0;
    unit->m_ShotFrame = 0;
    return unit;
}

// Timed actions such as fades and hops stand still here, since the engine is not stepped.
void CharacterTest::update(Character* unit, int frames) {
    for (int i = 0; i < frames; ++i) unit->UpdateUnit();
}

std::string CharacterTest::imageOf(const ImageDraw* holder) {
    if (!holder || !holder->m_Sprite || !holder->m_Sprite->getTexture()) return "";
    return holder->m_Sprite->getTexture()->getSourceName();
}

std::string CharacterTest::art(const Character* unit) { return imageOf(unit->m_UnitImage); }

// Looks at direct children only and skips nodes that are not sprites. The unit must still have its
// image, as nothing here checks for null.
int CharacterTest::imagesOnUnit(const Character* unit, const std::string& file) {
    int n = 0;
    for (eng::Node* child : unit->m_UnitImage->m_Sprite->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName() == file) ++n;
    }
    return n;
}

}  // namespace character_test
