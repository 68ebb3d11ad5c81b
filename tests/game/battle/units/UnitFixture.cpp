#include "tests/game/battle/units/UnitFixture.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/FontPath.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"

namespace units_test {

// Every width is different: 10 to 15 for the A files and 20 to 25 for the B files, so a sprite's
// width alone tells which bullet it shows.
const std::vector<BulletArt>& bulletArt() {
    static const std::vector<BulletArt> art = {
        {"Aeffect_bullet_normal.png", 10}, {"Aeffect_bullet_swat.png", 11},  {"Aeffect_bullet_sniper.png", 12},
        {"Aeffect_bullet_scout.png", 13},  {"Aeffect_bullet_ranger.png", 14}, {"Aeffect_bullet_fire.png", 15},
        {"Beffect_bullet_normal.png", 20}, {"Beffect_bullet_swat.png", 21},  {"Beffect_bullet_sniper.png", 22},
        {"Beffect_bullet_scout.png", 23},  {"Beffect_bullet_ranger.png", 24}, {"Beffect_bullet_fire.png", 25},
    };
    return art;
}

TestUnit::TestUnit(eng::Node* layer, Log* log, const UnitDesc& desc, eng::Point position)
    : m_Name(desc.name), m_log(log) {
    m_Layer = layer;
    m_Team = desc.team;
    m_Category = desc.category;
    m_Class = CLASS_RIFLE;
    m_isUser = desc.user;
    m_UnitState = desc.state;
    m_MaxHp = m_Hp = 100;
    m_Attack = 10;
    // The map point is shifted from the sprite position, so the two cannot be confused: a unit at
    // (100, 100) has map point (110, 120).
    m_MapPos = eng::Point(position.x + 10, position.y + 20);
    m_UnitImage = new ImageDraw(layer, "unit.png", eng::Point(0.5f, 0), 255, position, 300);
}

TestUnit::~TestUnit() { m_log->push_back(m_Name + " deleted"); }

// The counter only grows, so names stay unique after earlier shots are gone: shot0, shot1 and so
// on. The done flag is set after CreateProjectiles, so it ends as asked whatever that call sets.
TestShot* TestUnit::AddShot(bool done) {
    auto* shot = new TestShot(m_log, m_Name + ".shot" + std::to_string(m_shots++));
    shot->CreateProjectiles(m_Layer, m_MapPos, eng::Point(m_MapPos.x, m_MapPos.y + 200), m_Team, m_Class, m_Attack,
                            DIRECT_UP, 300);
    shot->m_Done = done;
    m_Projectiles.push_back(shot);
    return shot;
}

// The twelve marks hang on the unit sprite and follow it; the help arrow hangs on the layer and
// has to be removed separately.
void TestUnit::MakeAllImages() {
    eng::Sprite* self = m_UnitImage->m_Sprite;
    auto mark = [&](DrawHandle& field, int z) {
        field = new ImageDraw(self, "mark.png", eng::Point(0.5f, 0.5f), 255, eng::Point(32, 32), z);
    };
    mark(m_HpBackImage, 1);
    mark(m_HpImage, 1);
    mark(m_RangeImage, 2);
    mark(m_ParachuteImage, 768);
    mark(m_ShadowImage, 299);
    mark(m_CommanderMark, -1);
    mark(m_CommanderMarkFlash, -1);
    mark(m_NoticeImage, 768);
    mark(m_PanicImage, 768);
    mark(m_PanicImage2, 768);
    mark(m_PoisonImage, 301);
    mark(m_FireImage, 301);
    m_HelpArrow = new ImageDraw(m_Layer, "mark.png", eng::Point(0.5f, 0.5f), 0, eng::Point(284, 160), 1000);
}

// From 100 hit points, 30 leaves 70, while 120 stops at 0 and marks the unit as dying. A negative
// amount is not capped at the maximum.
void TestUnit::DamageUnit(int amount) {
    note("DamageUnit " + std::to_string(amount));
    m_Hp -= static_cast<float>(amount);
    if (m_Hp <= 0) {
        m_Hp = 0;
        m_UnitState = UNIT_STATE_DYING;
    }
}

// Only the sprite moves; m_MapPos keeps its old value. The log line is written before the step.
void Walker::UpdateUnit() {
    TestUnit::UpdateUnit();
    eng::Sprite* s = m_UnitImage->m_Sprite;
    s->setPosition(s->getPositionX() + step.x, s->getPositionY() + step.y);
}

UnitsTest::UnitsTest() {
    m_WaveSelect = 1;  // the wave-1 start button, as the title sets it before a battle
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    engine().runScene(scene);
    engine().writePng("unit.png", 64, 64);
    engine().writePng("mark.png", 8, 8);
    engine().writePng("Aeffect_fire_normal.png", 16, 16);
    // Widths 30 to 39 tell the ten frames apart and do not overlap the bullet widths.
    for (int i = 0; i < 10; ++i) engine().writePng("Aeffect_fire_swat" + std::to_string(i) + ".png", 30 + i, 16);
    for (const BulletArt& art : bulletArt()) engine().writePng(art.file, art.width, 4);
    // What the HUD shows.
    for (const char* file : {"button_pause.png", "wavebg.png", "wavein.png", "wavewhite.png"})
        engine().writePng(file, 8, 8);
    for (const char* font : FontPath) engine().writeFile(font, std::string("OTTO" "font", 8));
    // The HUD's init makes the battle state.
    hud = InGameInterface::create();
    scene->addChild(hud, 10, 10);
    reports.listenTo(hud, [this](const std::string& line) {
        std::string noted = "hud " + line;
        if (line == "CreateResult") {
            // Reads the instance pointer directly and counts a missing battle state as not raised.
            const bool over = CCountFunc::instance && CCountFunc::instance->m_GameOver;
            noted += std::string(", game over ") + (over ? "raised" : "not raised");
        }
        log.push_back(noted);
    });
    battle = CCountFunc::get_instance();
    manager = CUnitManager::get_instance(layer);
    eng::AutoreleasePool::drain();
}

// The listener captures this fixture, so it is cleared before the battle is left. Leaving happens
// in the destructor body, while the log member still exists for units and shots that report their
// deletion.
UnitsTest::~UnitsTest() {
    hud->m_ReportListener = nullptr;
    InGameScene::LeaveBattle(nullptr);
}

TestUnit* UnitsTest::add(const UnitDesc& desc, eng::Point position) {
    auto* unit = new TestUnit(layer, &log, desc, position);
    manager->AddUnit(unit);
    return unit;
}

// The cast is unchecked: every listed unit must be a TestUnit. Fixtures that hand other unit types
// to the manager must not call this.
std::vector<std::string> UnitsTest::listed() const {
    std::vector<std::string> names;
    for (CUnit* unit : manager->m_UnitList) names.push_back(static_cast<TestUnit*>(unit)->m_Name);
    return names;
}

// An empty prefix returns the whole log. End a unit name with a space, or a longer name that
// starts the same way matches too.
std::vector<std::string> UnitsTest::linesOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

bool UnitsTest::onLayer(const eng::Node* node) const {
    for (eng::Node* child : layer->getChildren())
        if (child == node) return true;
    return false;
}

}  // namespace units_test
