#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/units/Unit.h"
#include "game/data/DataManager.h"
#include "tests/game/scenes/battle/BattleFixture.h"

namespace battletest {

// What the stand-in units were told, in order: "<name> LvupUnit", ...
using UnitLog = std::vector<std::string>;

// A battle unit that only records what the battle scene asks of it. It
// stands on the battle layer with a sprite at full opacity and takes the
// state it is given.
class StandInUnit : public CUnit {
public:
    StandInUnit(eng::Node* layer, UnitLog* log, std::string name, e_Team team, int category, e_isUser user,
                e_UnitState state, eng::Point position = eng::Point(200, 150))
        : m_Name(std::move(name)), m_log(log) {
        m_Layer = layer;
        m_Team = team;
        m_Category = category;
        m_Class = 1;
        m_isUser = user;
        m_UnitState = state;
        m_UnitImage = new ImageDraw(layer, "mark.png", eng::Point(0.5f, 0), 255, position, 0);
    }

    void SetDirectUnit(e_direction d) override { note("SetDirectUnit " + std::to_string(d)); }
    void PauseUnit() override { note("PauseUnit"); }
    void ResumeUnit() override { note("ResumeUnit"); }
    void CommanderMarkCreate() override { note("CommanderMarkCreate"); }
    void LvupUnit() override { note("LvupUnit"); }
    void SetUnitState(e_UnitState s) override {
        m_UnitState = s;
        note("SetUnitState " + std::to_string(s));
    }
    // The death is over: the removal step takes the unit next.
    void Finish() { m_Destroy = true; }

    uint8_t opacity() const { return m_UnitImage->m_Sprite->getOpacity(); }

    std::string m_Name;

private:
    void note(const std::string& what) { m_log->push_back(m_Name + " " + what); }
    UnitLog* m_log;
};

// The battle scene's own tests: the battle screen's art, the unit art the
// set-up's units show (64 x 64, as in the pack) and the map objects' images,
// a player who has finished the tutorial, and helpers to hand the battle
// fixed situations.
class BattleSceneTest : public BattleFixture {
protected:
    BattleSceneTest() {
        writeMaps();
        char name[32];
        for (int cls = 1; cls <= 8; ++cls) {
            for (const char* format : {"AA2_%d_go0.png", "AA1_%d_go0.png", "A1_%d_go0.png", "BB1_%d_go0.png",
                                       "BB2_%d_go0.png", "BB3_%d_go0.png", "B1_%d_go0.png", "B2_%d_go0.png",
                                       "B3_%d_go0.png"}) {
                std::snprintf(name, sizeof name, format, cls);
                engine().writePng(name, 64, 64);
            }
        }
        for (const TestImage& i : kObjectImages) engine().writePng(i.name, i.width, i.height);
    }

    // The map objects' images as the pack sizes them.
    static constexpr TestImage kObjectImages[] = {
        {"obj_nonpass_2x2.png", 64, 64},        {"obj_nonpass_2x4.png", 64, 128},
        {"obj_nonpass_4x2.png", 128, 64},       {"obj_pass_2x2_00.png", 64, 64},
        {"obj_pass_2x4_00.png", 64, 128},       {"obj_pass_4x2_00.png", 128, 64},
        {"obj_mud_3x4.png", 96, 128},           {"obj_mud_4x3.png", 128, 96},
        {"obj_pollution_3x4_00.png", 96, 128},  {"obj_pollution_4x3_00.png", 128, 96},
        {"obj_trapfire_1x3_00.png", 32, 96},    {"obj_trapfire_3x1_00.png", 96, 32},
    };

    // The stored levels of commander kinds 1-8.
    static void setLevels(const std::vector<int>& levels) {
        int k = 0;
        for (int level : levels) DataManager::get_instance()->CLVSave(k++, level);
    }

    CCountFunc* state() { return CCountFunc::instance; }
    std::vector<CUnit*>& units() { return CUnitManager::instance->m_UnitList; }

    // The battle played on: what the first touch-up does to the state.
    void toPlay() { battle()->m_GameState = GAME_PLAY; }

    // No map objects, no weather and no room for allies, so that a frame of
    // play draws nothing before what a test arranges.
    void quietField() {
        CCountFunc* cc = state();
        for (CCountFunc::s_Stone& stone : cc->m_Stone) stone.m_ObjectImage.reset();
        for (CCountFunc::s_Weather& weather : cc->m_Weather) weather.m_WeatherImage.reset();
        cc->m_WeatherKind = WEATHER_NONE;
        cc->m_MaxAlly = 0;
        cc->m_MaxRescue = 0;
    }

    StandInUnit* addStandIn(const std::string& name, e_Team team, int category, e_isUser user, e_UnitState s,
                            eng::Point position = eng::Point(200, 150)) {
        auto* unit = new StandInUnit(battle(), &log, name, team, category, user, s, position);
        CUnitManager::instance->AddUnit(unit);
        return unit;
    }

    // The lines of the log that name `who`.
    std::vector<std::string> logOf(const std::string& who) const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.compare(0, who.size() + 1, who + " ") == 0) out.push_back(line);
        return out;
    }

    // The units added after the first `before` of the list.
    std::vector<CUnit*> addedSince(size_t before) {
        return std::vector<CUnit*>(units().begin() + static_cast<long>(before), units().end());
    }

    // A seed whose first draw passes `test`.
    template <class Test>
    static long seedWhoseFirstDraw(Test test) {
        for (long seed = 1;; ++seed) {
            eng::srand(seed);
            if (test(eng::rand())) return seed;
        }
    }

    UnitLog log;
};

}  // namespace battletest
