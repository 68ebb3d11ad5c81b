// Plans the battle of the main road (tests/game/main_road.txt) by playing it:
//   plan_main_road tests/game/main_road.txt
// The script's hand-written part (everything above the planned marker) takes
// a returning player from the title into the battle. This tool runs the
// program in-process on that part, exactly as the test runs it (headless,
// the script's seed, a fresh data folder holding a finished tutorial), and
// from the battle on plays it itself: swipes towards the nearest captive,
// then towards the nearest enemy, away from one that comes too near, until
// the commander falls; then the OK of
// the result screen, and the title again. Every input it gives and the
// frames of the screens worth a picture go into the script below the marker,
// replacing what was there. A run of the program on the script then repeats
// the battle frame by frame.
//
// Run it again whenever the battle has changed so that the road's test fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/Options.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/app/DesktopEntryPoints.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/scenes/title/MainScene.h"
#include "game/ui/ImageDraw.h"

#ifndef SQUAD_DEFAULT_ASSET_DIR
#define SQUAD_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

const char* const kMarker = "# ---- planned by tools/mainroad (plan_main_road); do not edit below by hand";

// An enemy nearer than this (map points, across plus up) is walked away
// from: the squad shoots from there and lives long enough for a boss.
constexpr float kKeepAway = 60;

// Frames the planner lets the battle run before it gives up.
constexpr unsigned long kFrameLimit = 40000;

using eng::Point;

// The running scene's first node of kind T, searched from the top down.
template <typename T>
T* findIn(eng::Node* node) {
    for (eng::Node* child : node->getChildren()) {
        if (T* found = dynamic_cast<T*>(child)) return found;
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}
template <typename T>
T* layerOf() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? findIn<T>(scene) : nullptr;
}

// The road from the battle on; called before each frame steps, so what it
// sees is the field after the frame before.
class Planner {
public:
    std::vector<std::string> lines;  // the planned part of the script
    std::string failure;             // set when the battle cannot be planned
    bool done = false;

    void frame(unsigned long f, eng::EventDispatcher& input) {
        if (m_pendingUp) {
            queue(f, input, eng::EventDispatcher::TouchPhase::Ended, m_upAt);
            m_pendingUp = false;
            return;
        }
        InGameScene* battle = layerOf<InGameScene>();
        switch (m_phase) {
            case Phase::ToBattle:
                if (battle) {
                    m_phase = Phase::Fight;
                    comment("The battle runs from frame " + std::to_string(f) + ".");
                }
                break;
            case Phase::Fight: fight(f, input, battle); break;
            case Phase::Result: result(f, input, battle); break;
            case Phase::ToTitle:
                if (MainScene* title = layerOf<MainScene>()) {
                    if (input.isEnabled() && title->m_PopupState == PS_NONE) {
                        comment("The title takes input again at frame " + std::to_string(f) + ".");
                        screen(f + 20, "10_title.png");
                        lines.push_back("#road frames " + std::to_string(f + 30));
                        done = true;
                        eng::Director::getInstance()->end();
                    }
                }
                break;
        }
    }

private:
    enum class Phase { ToBattle, Fight, Result, ToTitle };
    Phase m_phase = Phase::ToBattle;
    bool m_pendingUp = false;
    Point m_upAt;
    unsigned long m_nextSwipe = 0;
    unsigned long m_enemySeen = 0;
    unsigned long m_dying = 0;
    const CUnit* m_dyingUnit = nullptr;
    unsigned long m_okAt = 0;
    int m_stuckSwipes = 0;
    const CUnit* m_lastTarget = nullptr;
    float m_lastDistance = 0;

    void comment(const std::string& text) { lines.push_back("# " + text); }
    void screen(unsigned long f, const char* name) {
        lines.push_back("#road screen " + std::to_string(f) + " " + name);
    }
    void queue(unsigned long f, eng::EventDispatcher& input, eng::EventDispatcher::TouchPhase phase, Point p) {
        const char* kind = phase == eng::EventDispatcher::TouchPhase::Began ? "down" : "up";
        input.queueTouch(phase, p);
        lines.push_back(std::to_string(f) + " " + kind + " " + std::to_string(static_cast<int>(p.x)) + " " +
                        std::to_string(static_cast<int>(p.y)));
    }
    void tap(unsigned long f, eng::EventDispatcher& input, Point down, Point up) {
        queue(f, input, eng::EventDispatcher::TouchPhase::Began, down);
        m_upAt = up;
        m_pendingUp = true;
    }

    static CUnit* steered() {
        for (CUnit* unit : CUnitManager::instance->m_UnitList)
            if (unit->m_isUser == USER_PLAYER && unit->m_UnitState != UNIT_STATE_DYING) return unit;
        return nullptr;
    }

    // Captives waiting for rescue, nearest first, else the enemies in the
    // fight. A captive the squad cannot reach (an object or the walk limits
    // in the way) is left after a few swipes that bring it no closer.
    CUnit* target(const CUnit* from, bool look) {
        std::vector<std::pair<float, CUnit*>> found;
        for (int pass = 0; pass < 2 && found.empty(); ++pass) {
            for (CUnit* unit : CUnitManager::instance->m_UnitList) {
                const bool wanted = pass == 0 ? unit->m_Team == TEAM_A && unit->m_UnitState == UNIT_STATE_WAIT_RESCUE
                                              : unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_ACTIVE;
                if (!wanted) continue;
                const Point d = unit->m_MapPos - from->m_MapPos;
                found.emplace_back(std::fabs(d.x) + std::fabs(d.y), unit);
            }
        }
        if (found.empty()) return nullptr;
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        CUnit* chosen = found[static_cast<size_t>(m_stuckSwipes / 3) % found.size()].second;
        if (look) return chosen;
        const Point d = chosen->m_MapPos - from->m_MapPos;
        const float distance = std::fabs(d.x) + std::fabs(d.y);
        const bool closer = chosen == m_lastTarget && distance < m_lastDistance - 4;
        if (!closer && chosen == m_lastTarget) ++m_stuckSwipes;
        m_lastTarget = chosen;
        m_lastDistance = distance;
        return chosen;
    }

    static float distanceTo(const CUnit* a, const CUnit* b) {
        const Point d = b->m_MapPos - a->m_MapPos;
        return std::fabs(d.x) + std::fabs(d.y);
    }
    static CUnit* nearestEnemy(const CUnit* from) {
        CUnit* best = nullptr;
        for (CUnit* unit : CUnitManager::instance->m_UnitList)
            if (unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_ACTIVE &&
                (!best || distanceTo(from, unit) < distanceTo(from, best)))
                best = unit;
        return best;
    }
    // The way from `threat` with room ahead (the commander's walk limits)
    // that gains the most distance.
    static Point away(const CUnit* from, const CUnit* threat) {
        const Point d = from->m_MapPos - threat->m_MapPos;
        const float right = 1008.0f - 32 * static_cast<float>(d_GameBGResizeWidth);
        const float top = 710.0f - 32 * static_cast<float>(d_GameBGResizeHeight);
        const Point p = from->m_MapPos;
        struct Way {
            Point along;
            float room;
            float gain;
        };
        const Way ways[] = {{Point(60, 0), right - p.x, d.x},
                            {Point(-60, 0), p.x - 16.0f, -d.x},
                            {Point(0, 60), top - p.y, d.y},
                            {Point(0, -60), p.y + 15.0f, -d.y}};
        const Way* best = nullptr;
        for (const Way& way : ways) {
            if (way.room < 40) continue;
            if (!best || way.gain > best->gain) best = &way;
        }
        return best ? best->along : Point(d.x > 0 ? 60.0f : -60.0f, 0);
    }

    void fight(unsigned long f, eng::EventDispatcher& input, InGameScene* battle) {
        if (!battle) {
            failure = "the battle ended without a result screen";
            return;
        }
        const int state = battle->m_GameState;
        for (CUnit* unit : CUnitManager::instance->m_UnitList) {
            if (unit->m_isUser == USER_PLAYER && unit->m_UnitState == UNIT_STATE_DYING && unit != m_dyingUnit) {
                m_dyingUnit = unit;
                m_dying = f;
            }
            if (!m_enemySeen && unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_ACTIVE) {
                m_enemySeen = f;
                comment("The first enemy fights at frame " + std::to_string(f) + ".");
            }
        }
        if (state == GAME_RESULT || state == GAME_REVIEW) {
            if (state == GAME_REVIEW) {
                failure = "the result screen asks for a review";
                return;
            }
            const int wave = CCountFunc::instance ? CCountFunc::instance->m_Wave : 0;
            const int score = battle->m_Interface ? battle->m_Interface->m_Score : 0;
            comment("The battle ends in wave " + std::to_string(wave) + " with a score of " + std::to_string(score) +
                    ".");
            comment("The commander fell at frame " + std::to_string(m_dying) + "; the result screen came at frame " +
                    std::to_string(f) + ".");
            if (!m_dying) m_dying = f - 1;
            if (m_enemySeen) screen(std::min(m_enemySeen + 120, m_dying - 1), "06_battle.png");
            screen(std::min(m_dying + 12, f - 1), "07_death.png");
            m_phase = Phase::Result;
            return;
        }
        if (!input.isEnabled() || (state != GAME_READY && state != GAME_PLAY) || f < m_nextSwipe) return;
        CUnit* from = steered();
        if (!from) return;
        Point along(60, 0);
        CUnit* threat = nearestEnemy(from);
        if (threat && distanceTo(from, threat) < kKeepAway) {
            along = away(from, threat);
        } else if (CUnit* to = target(from, false)) {
            const Point d = to->m_MapPos - from->m_MapPos;
            along = std::fabs(d.x) <= 8 ? Point(0, d.y > 0 ? 60.0f : -60.0f) : Point(d.x > 0 ? 60.0f : -60.0f, 0);
        }
        const Point centre(284, 160);
        tap(f, input, centre, centre + along);
        // Often near the target, so the squad does not walk past it.
        unsigned long interval = 45;
        if (CUnit* to = target(from, true)) {
            const Point d = to->m_MapPos - from->m_MapPos;
            interval = std::fabs(d.x) + std::fabs(d.y) < 90 ? 6 : 30;
        }
        m_nextSwipe = f + 2 + interval;
    }

    void result(unsigned long f, eng::EventDispatcher& input, InGameScene* battle) {
        if (!battle || battle->m_GameState != GAME_RESULT) {
            failure = "the result screen went before its OK";
            return;
        }
        if (!input.isEnabled()) return;
        if (!m_okAt) {
            m_okAt = f + 90;  // the table has popped in and the quests are paid
            comment("The result screen takes input at frame " + std::to_string(f) + ".");
            screen(f, "08_result.png");
            return;
        }
        if (f < m_okAt) return;
        // The OK button's centre on the window: the result table is centred
        // on it, 460 x 300.
        const eng::Sprite* ok = battle->m_Interface ? battle->m_Interface->m_ResultOkButton.Sprite() : nullptr;
        if (!ok) {
            failure = "the result screen has no OK button";
            return;
        }
        const eng::Rect box = ok->getBoundingBox();
        const Point wh = DeviceWH::WH();
        const Point p(std::round(box.getMidX() + wh.x / 2 - 230), std::round(box.getMidY() + wh.y / 2 - 150));
        comment("OK.");
        tap(f, input, p, p);
        screen(f, "09_ok.png");
        m_phase = Phase::ToTitle;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plan_main_road SCRIPT\n");
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "plan_main_road: cannot read %s\n", path.c_str());
        return 2;
    }
    std::string prefix, line;
    long seed = -1;
    while (std::getline(in, line) && line != kMarker) {
        prefix += line + "\n";
        if (line.rfind("#road seed ", 0) == 0) seed = std::atol(line.c_str() + 11);
    }
    in.close();
    if (seed < 0) {
        std::fprintf(stderr, "plan_main_road: %s names no seed (#road seed N)\n", path.c_str());
        return 2;
    }

    // A fresh data folder whose player has finished the tutorial, as the
    // road's test writes it.
    char pattern[] = "/tmp/plan-main-road-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string data = pattern;
    eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::open(data + "/progress.sqlite"));
    DataManager::get_instance()->TutoSave(1);
    eng::KeyValueStore::setShared(nullptr);
    const std::string head = data + "/head.txt";
    std::ofstream(head) << prefix;

    eng::Options options;
    std::string error;
    if (!eng::Options::parse({"--headless", "--data-dir", data, "--seed", std::to_string(seed), "--script", head,
                              "--frames", std::to_string(kFrameLimit)},
                             SQUAD_DEFAULT_ASSET_DIR, options, error)) {
        std::fprintf(stderr, "plan_main_road: %s\n", error.c_str());
        return 2;
    }
    Planner planner;
    eng::DesktopApp app(options, DesktopEntryPoints());
    app.setFrameHook([&planner](unsigned long f, eng::EventDispatcher& input) {
        if (!planner.done && planner.failure.empty()) planner.frame(f, input);
        if (!planner.failure.empty()) eng::Director::getInstance()->end();
    });
    const int status = app.run();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (status != 0 || !planner.done) {
        std::fprintf(stderr, "plan_main_road: %s after %lu frames\n",
                     planner.failure.empty() ? "the road did not reach the title again" : planner.failure.c_str(),
                     app.framesRun());
        return 1;
    }

    std::ofstream out(path);
    out << prefix << kMarker << "\n";
    for (const std::string& l : planner.lines) out << l << "\n";
    if (!out) return 1;
    std::printf("plan_main_road: planned %zu lines into %s\n", planner.lines.size(), path.c_str());
    return 0;
}
