// The air strikes: wave gates and timers, launches, the warning arrows, the
// crossing and removal, the ground vehicle's frames and kill area, the
// plane's bursts, the bomber's one bomb and its blast, the arrow's place at
// the screen edge, and pause and release in the middle of a strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffect.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitTypes.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;
using eng::Point;

namespace {

constexpr float kW = 568, kH = 320;
constexpr int kMarkW = 64, kMarkH = 48;  // the target mark's image

// Per strike: what the tests look up.
struct Strike {
    const char* name;
    int index;
    int launchAbove;
    float startOffset;
    float speed;
    const char* image;
    const char* second;
    const char* sound;  // "" for none
    int startYRange(int rh) const {
        return index == VEHICLE_GROUND ? (20 - rh) * 32 : index == VEHICLE_PLANE ? 600 - 32 * rh : 550 - 32 * rh;
    }
};

const Strike kGround{"ground vehicle", VEHICLE_GROUND, 4200, 562, 1.3f, "attack03_01.png", "alert_attack03.png", ""};
const Strike kPlane{"plane", VEHICLE_PLANE, 8880, 812, 8.0f, "attack01_01.png", "alert_attack01.png", "plane.wav"};
const Strike kBomber{"bomber", VEHICLE_BOMBER, 17760, 562, 2.5f, "attack02_01.png", "alert_attack02.png", "bomber.wav"};
const Strike* const kAll[3] = {&kGround, &kPlane, &kBomber};

class AirStrikeTest : public DirectorTest {
protected:
    void SetUp() override {
        engine().writePng("attack03_01.png", 108, 60);
        engine().writePng("attack03_02.png", 108, 60);
        engine().writePng("attack01_01.png", 150, 168);
        engine().writePng("attack02_01.png", 160, 168);
        engine().writePng("alert_attack01.png", 40, 40);
        engine().writePng("alert_attack02.png", kMarkW, kMarkH);
        engine().writePng("alert_attack03.png", 40, 40);
        engine().writePng("bullet_attack02.png", 16, 32);
        for (int n = 1; n <= 9; ++n) {
            char name[40];
            std::snprintf(name, sizeof name, "attackeff_bigboom%02d.png", n);
            engine().writePng(name, 50, 50);
            if (n > 6) continue;
            std::snprintf(name, sizeof name, "attackeff_bullet%02d.png", n);
            engine().writePng(name, 20, 20);
        }
        ImageLoading* cache = ImageLoading::get_instance();
        for (int n = 0; n < 2; ++n) {
            m_tankFrames[n] = eng::Texture::createEmpty();
            m_tankFrames[n]->setSourceName("attack03_0" + std::to_string(n + 1) + ".png");
            cache->m_Texture[TextureSlot::kVehicle + n] = m_tankFrames[n];
        }
        ASSERT_EQ(DeviceWH::WH(), Point(kW, kH));
        isSound = 0;
        battle(20);
    }

    void TearDown() override {
        InGameScene::LeaveBattle(nullptr);
        ImageLoading* cache = ImageLoading::get_instance();
        for (int n = 0; n < 2; ++n) {
            cache->m_Texture[TextureSlot::kVehicle + n] = nullptr;
            m_tankFrames[n]->release();
        }
    }

    // A new battle at `wave` with the battle layer handed over.
    void battle(int wave, int rw = 0, int rh = 0) {
        m_WaveSelect = wave;
        makeOnField(rw, rh);
        cc->CreateObject(Point(kW / 2, kH / 2), layer, 0, 0);
    }

    CCountFunc::s_Vehicle& record(const Strike& s) { return cc->m_Vehicle[s.index]; }
    eng::Sprite* vehicle(const Strike& s) { return record(s).m_VehicleImage->m_Sprite; }
    eng::Sprite* second(const Strike& s) { return record(s).m_AlertImage->m_Sprite; }
    int& timer(const Strike& s) {
        return s.index == VEHICLE_GROUND ? cc->m_TankTimer : s.index == VEHICLE_PLANE ? cc->m_PlaneTimer : cc->m_BomberTimer;
    }

    // A seed whose first draw sends a strike right (even) or left (odd).
    static long seedFor(bool right, long from = 1) {
        for (long seed = from;; ++seed) {
            eng::srand(seed);
            if ((eng::rand() % 2 == 0) == right) return seed;
        }
    }

    // Launches strike `s` on the next call, from `seed`.
    void launch(const Strike& s, long seed) {
        timer(s) = s.launchAbove;
        eng::srand(seed);
        cc->Createvehicle();
        ASSERT_NE(record(s).m_VehicleImage, nullptr) << s.name;
    }
    void launch(const Strike& s, bool right) { launch(s, seedFor(right)); }

    // One frame of normal play for the strikes: the director's step, the
    // engine's frame (actions), the effects' reaping.
    void frame() {
        cc->Createvehicle();
        engine().step();
        CEffectManager::get_instance()->UpdateCheck();
        CEffectManager::get_instance()->DestoryCheck(layer);
    }

    // Plays frames until the bomber's step drops its bomb; the rest of that
    // frame (finishFrame) is left to the caller.
    void playUntilTheDrop() {
        for (int f = 0; f < 1000; ++f) {
            cc->Createvehicle();
            if (record(kBomber).m_BombImage) return;
            finishFrame();
        }
        FAIL() << "no bomb";
    }
    // What follows the director's step in a frame: the engine's frame and
    // the effects' reaping.
    void finishFrame() {
        engine().step();
        CEffectManager::get_instance()->UpdateCheck();
        CEffectManager::get_instance()->DestoryCheck(layer);
    }

    // Plays frames until the arrow of `s` has finished its three blinks.
    void waitForTheArrow(const Strike& s) {
        for (int f = 0; f < 200 && second(s)->getNumberOfRunningActions() > 0; ++f) frame();
        ASSERT_EQ(second(s)->getNumberOfRunningActions(), 0);
        ASSERT_EQ(second(s)->getOpacity(), 0);
    }

    // Takes every sprite off the battle layer, the effects' first (their
    // manager still holds them).
    void clearLayer() {
        CEffectManager::get_instance()->DestoryEffect();
        layer->removeAllChildren();
    }

    size_t effects() { return CEffectManager::get_instance()->m_EffectList.size(); }
    static std::string shown(const eng::Sprite* s) {
        return s->getTexture() ? s->getTexture()->getSourceName() : std::string("(none)");
    }

private:
    eng::Texture* m_tankFrames[2] = {};
};

}  // namespace

// The timers count only above their wave gates; a battle started at wave 20
// launches each strike on its own frame of play.
TEST_F(AirStrikeTest, EachStrikeWaitsForItsWaveAndLaunchesOnItsFrame) {
    struct Case {
        int wave;
        int ground, plane, bomber;  // frame of the first launch, 0 = none
    } cases[] = {
        {5, 0, 0, 0},      {6, 4201, 0, 0},        {10, 4201, 0, 0},         {11, 4201, 8881, 0},
        {15, 4201, 8881, 0}, {16, 4201, 8881, 17761}, {20, 4201, 8881, 17761},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        battle(c.wave);
        eng::srand(7);
        int first[3] = {};
        for (int f = 1; f <= 17800; ++f) {
            cc->Createvehicle();
            for (int i = 0; i < 3; ++i)
                if (!first[i] && cc->m_Vehicle[i].m_VehicleImage) first[i] = f;
            if (f % 200 == 0) CEffectManager::get_instance()->DestoryEffect();  // the plane's bursts
        }
        EXPECT_EQ(first[VEHICLE_GROUND], c.ground);
        EXPECT_EQ(first[VEHICLE_PLANE], c.plane);
        EXPECT_EQ(first[VEHICLE_BOMBER], c.bomber);
        if (!c.plane) {
            EXPECT_EQ(cc->m_PlaneTimer, 0);
        }
        if (!c.bomber) {
            EXPECT_EQ(cc->m_BomberTimer, 0);
        }
        clearLayer();
    }
}

TEST_F(AirStrikeTest, ALaunchSetsDirectionStartSpeedAndMirroring) {
    struct Dir {
        bool right;
        int direct;
        float sign;
    } dirs[] = {{true, DIRECT_RIGHT, 1}, {false, DIRECT_LEFT, -1}};
    const int rw = 4, rh = 2;
    const Point origin(kW / 2 - 512 + 16 * rw, kH / 2 - 384 + 16 * rh);
    for (const Strike* s : kAll) {
        for (const Dir& d : dirs) {
            SCOPED_TRACE(std::string(s->name) + (d.right ? " right" : " left"));
            battle(20, rw, rh);
            audio().clear();
            const long seed = seedFor(d.right);
            // The draws in their order: direction, start y, and the bomber's mark x.
            eng::srand(seed);
            eng::rand();
            const float y = origin.y + 32 + eng::rand() % s->startYRange(rh);
            const float markX = origin.x + 82 + eng::rand() % (796 - 32 * rw);

            launch(*s, seed);
            const CCountFunc::s_Vehicle& v = record(*s);
            EXPECT_EQ(v.m_VehicleDirect, d.direct);
            EXPECT_FLOAT_EQ(v.m_VehicleSpeed, d.sign * s->speed);
            EXPECT_EQ(timer(*s), 0);
            const float startX = kW / 2 - d.sign * s->startOffset;
            eng::Sprite* body = vehicle(*s);
            // The bomber already flew its first step; the others wait behind their arrow.
            const float movedX = s->index == VEHICLE_BOMBER ? startX + v.m_VehicleSpeed : startX;
            EXPECT_FLOAT_EQ(body->getPositionX(), movedX);
            EXPECT_FLOAT_EQ(body->getPositionY(), y);
            EXPECT_EQ(shown(body), s->image);
            EXPECT_EQ(body->getAnchorPoint(), Point(0.5f, 0.0f));
            EXPECT_EQ(body->getLocalZOrder(), s->index == VEHICLE_GROUND ? 768 - int(y - origin.y) : 1000);
            EXPECT_EQ(body->isFlippedX(), !d.right);
            EXPECT_EQ(body->getOpacity(), 255);

            eng::Sprite* mark = second(*s);
            EXPECT_EQ(shown(mark), s->second);
            EXPECT_EQ(mark->getAnchorPoint(), Point(0.5f, 0.5f));
            EXPECT_EQ(mark->isFlippedX(), !d.right);
            EXPECT_EQ(mark->getNumberOfRunningActions(), 1);
            if (s->index == VEHICLE_BOMBER) {
                EXPECT_EQ(mark->getPosition(), Point(markX, y + 90));
                EXPECT_EQ(mark->getLocalZOrder(), 0);
                EXPECT_EQ(v.m_HitRect, eng::Rect(markX - 96, y + 90 - 64, 2 * kMarkW, 2 * kMarkH));
            } else {
                EXPECT_EQ(mark->getPosition(), Point(startX, y));
                EXPECT_EQ(mark->getLocalZOrder(), 768);
            }
            const std::vector<std::string> sounds = audio().effects();
            if (*s->sound) {
                EXPECT_EQ(sounds, std::vector<std::string>{s->sound});
            } else {
                EXPECT_TRUE(sounds.empty());
            }
            clearLayer();
        }
    }
}

TEST_F(AirStrikeTest, LaunchesStartYWithinTheirBandsOfTheMap) {
    const int rh = 4;
    battle(20, 0, rh);
    const float originY = kH / 2 - 384 + 16 * rh;
    for (const Strike* s : kAll) {
        SCOPED_TRACE(s->name);
        float low = 1e9f, high = -1e9f;
        for (long seed = 1; seed <= 300; ++seed) {
            battle(20, 0, rh);
            launch(*s, seed);
            const float y = vehicle(*s)->getPositionY();
            low = std::min(low, y);
            high = std::max(high, y);
            clearLayer();
        }
        EXPECT_GE(low, originY + 32);
        EXPECT_LT(high, originY + 32 + s->startYRange(rh));
        EXPECT_GT(high - low, s->startYRange(rh) * 0.9f);
    }
}

// The ground vehicle and the plane wait while their arrow shows and move on
// every frame once it has faded out for the last time.
TEST_F(AirStrikeTest, TheGroundVehicleAndThePlaneMoveOnlyWhileTheirArrowIsFadedOut) {
    for (const Strike* s : {&kGround, &kPlane}) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(s->name) + (right ? " right" : " left"));
            battle(20);
            launch(*s, right);
            engine().step();
            const float speed = record(*s).m_VehicleSpeed;
            int movedWhileBlinking = 0;
            for (int f = 1; f <= 200; ++f) {
                const bool faded = second(*s)->getOpacity() == 0;
                const bool blinking = second(*s)->getNumberOfRunningActions() > 0;
                const float before = vehicle(*s)->getPositionX();
                frame();
                const float step = vehicle(*s)->getPositionX() - before;
                ASSERT_EQ(step != 0, faded) << "frame " << f;
                if (faded) {
                    ASSERT_NEAR(step, speed, 1e-3f);
                }
                if (f <= 30) {
                    ASSERT_EQ(step, 0) << "the arrow is fully shown in its first half second";
                }
                if (blinking && faded) ++movedWhileBlinking;
            }
            EXPECT_LE(movedWhileBlinking, 3);  // at most the frames between two blinks
            EXPECT_EQ(second(*s)->getNumberOfRunningActions(), 0);
            clearLayer();
        }
    }
}

// Every strike leaves past the far edge, W/2 + 562 or W/2 - 562: the plane
// too, which starts 250 points further out. Its arrow or mark goes with it.
TEST_F(AirStrikeTest, AStrikeIsRemovedInTheFirstFrameItIsPastTheFarEdge) {
    for (const Strike* s : kAll) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(s->name) + (right ? " right" : " left"));
            battle(20);
            launch(*s, right);
            eng::Sprite* body = vehicle(*s);
            eng::Sprite* mark = second(*s);
            body->retain();
            mark->retain();
            EXPECT_FLOAT_EQ(body->getPositionX(), right ? kW / 2 - s->startOffset + (s->index == 2 ? 2.5f : 0)
                                                         : kW / 2 + s->startOffset - (s->index == 2 ? 2.5f : 0));
            float last = body->getPositionX();
            int frames = 0;
            while (record(*s).m_VehicleImage && frames < 3000) {
                last = body->getPositionX();
                frame();
                ++frames;
            }
            ASSERT_EQ(record(*s).m_VehicleImage, nullptr);
            EXPECT_EQ(record(*s).m_AlertImage, nullptr);
            EXPECT_EQ(body->getParent(), nullptr);
            const float removedAt = last + record(*s).m_VehicleSpeed;
            if (right) {
                EXPECT_LE(last, 846);
                EXPECT_GT(removedAt, 846);
            } else {
                EXPECT_GE(last, -278);
                EXPECT_LT(removedAt, -278);
            }
            EXPECT_EQ(mark->getParent(), nullptr);
            body->release();
            mark->release();
            clearLayer();
        }
    }
}

// After its removal the ground vehicle comes back no sooner than 4201 frames.
TEST_F(AirStrikeTest, TheNextGroundVehicleComesFourThousandTwoHundredAndOneFramesAfterTheRemoval) {
    battle(6);
    launch(kGround, true);
    int f = 0;
    while (record(kGround).m_VehicleImage) {
        frame();
        ++f;
        ASSERT_LT(f, 2000);
    }
    EXPECT_EQ(cc->m_TankTimer, 0);
    for (int n = 1; n <= 4201; ++n) {
        ASSERT_EQ(record(kGround).m_VehicleImage, nullptr) << n;
        cc->Createvehicle();
    }
    EXPECT_NE(record(kGround).m_VehicleImage, nullptr);
}

TEST_F(AirStrikeTest, TheGroundVehicleSwapsItsTwoFramesEveryFiveFramesAndCarriesItsKillArea) {
    battle(20);
    launch(kGround, true);
    const int frameAtLaunch = cc->m_TankFrame;
    EXPECT_EQ(frameAtLaunch, 1);
    ImageLoading* cache = ImageLoading::get_instance();
    std::vector<int> shownSlot;
    for (int f = 0; f < 400; ++f) {
        frame();
        const eng::Sprite* body = vehicle(kGround);
        const Point p = body->getPosition();
        ASSERT_EQ(record(kGround).m_HitRect, eng::Rect(p.x - 54, p.y + 10, 108, 28)) << f;
        shownSlot.push_back(body->getTexture() == cache->m_Texture[1145] ? 1145 : body->getTexture() == cache->m_Texture[1146] ? 1146 : 0);
    }
    // m_TankFrame 2..401: (frame / 5) % 2 picks the slot.
    for (int k = 0; k < 400; ++k) {
        const int tankFrame = k + 2;
        ASSERT_EQ(shownSlot[k], 1145 + (tankFrame / 5) % 2) << "tank frame " << tankFrame;
    }
    EXPECT_EQ(cc->m_TankFrame, 401);
}

// A burst on every fourth frame of the plane's counter, 180 points ahead of
// it, also while it still waits behind its arrow; the counter is never reset.
TEST_F(AirStrikeTest, ThePlaneFiresABurstOnEveryFourthFrameAheadOfItself) {
    struct Case {
        bool right;
        int counterBefore;  // m_PlaneGunFrame left from an earlier plane
        int firstBurst;     // frame of the plane's life, the launch is 1
    } cases[] = {{true, 0, 4}, {false, 0, 4}, {true, 5, 3}, {false, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.right ? "right, " : "left, ") + std::to_string(c.counterBefore));
        battle(20);
        cc->m_PlaneGunFrame = c.counterBefore;
        audio().clear();
        std::vector<int> bursts;
        int gunlands = 0;
        // After the director's step of frame `life`: a new "gunland.wav" is a burst,
        // and the newest effect is its impact.
        auto check = [&](int life) {
            int now = 0;
            for (const std::string& e : audio().effects()) now += e == "gunland.wav";
            if (now == gunlands) return;
            gunlands = now;
            bursts.push_back(life);
            CEffect* burst = CEffectManager::get_instance()->m_EffectList.back();
            const Point p = vehicle(kPlane)->getPosition();
            ASSERT_NE(burst->m_Image, nullptr);
            EXPECT_EQ(burst->m_Image->m_Sprite->getPosition(), Point(p.x + (c.right ? 180 : -180), p.y + 90))
                << "life " << life;
        };
        launch(kPlane, c.right);
        check(1);
        for (int life = 2; life <= 60; ++life) {
            engine().step();
            CEffectManager::get_instance()->UpdateCheck();
            CEffectManager::get_instance()->DestoryCheck(layer);
            cc->Createvehicle();
            check(life);
        }
        EXPECT_EQ(vehicle(kPlane)->getPositionX(), c.right ? kW / 2 - 812 : kW / 2 + 812) << "still behind its arrow";
        std::vector<int> want;
        for (int b = c.firstBurst; b <= 60; b += 4) want.push_back(b);
        EXPECT_EQ(bursts, want);
        std::vector<std::string> sounds = {"plane.wav"};
        for (size_t b = 0; b < want.size(); ++b) {
            sounds.push_back("hgun.wav");
            sounds.push_back("gunland.wav");
        }
        EXPECT_EQ(audio().effects(), sounds);
        clearLayer();
    }
}

// The bomber drops one bomb, in the first frame it has reached the mark; the
// bomb starts 100 points above the mark, turns and falls onto it in 1.5 s,
// and then comes the blast with "bombhit.wav".
TEST_F(AirStrikeTest, TheBomberDropsOneBombThatLandsOnTheMarkOneAndAHalfSecondsLater) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        battle(20);
        launch(kBomber, right);
        const Point mark = second(kBomber)->getPosition();
        const eng::Rect blastArea = record(kBomber).m_HitRect;
        for (int f = 0; f < 1000; ++f) {
            const float x = vehicle(kBomber)->getPositionX();
            ASSERT_TRUE(right ? x < mark.x : x > mark.x) << "not yet at the mark, frame " << f;
            ASSERT_EQ(vehicle(kBomber)->getOpacity(), 255);
            cc->Createvehicle();
            if (record(kBomber).m_BombImage) break;
            finishFrame();
        }
        ASSERT_NE(record(kBomber).m_BombImage, nullptr);
        // This frame's step reached the mark.
        const float x = vehicle(kBomber)->getPositionX();
        EXPECT_TRUE(right ? x >= mark.x && x - 2.5f < mark.x : x <= mark.x && x + 2.5f > mark.x);
        EXPECT_EQ(vehicle(kBomber)->getOpacity(), 254);
        eng::Sprite* bomb = record(kBomber).m_BombImage->m_Sprite;
        bomb->retain();
        EXPECT_EQ(shown(bomb), "bullet_attack02.png");
        EXPECT_EQ(bomb->getLocalZOrder(), 900);
        EXPECT_EQ(bomb->getAnchorPoint(), Point(0.5f, 0.5f));
        audio().clear();
        const size_t before = effects();
        ImageDraw* const dropped = record(kBomber).m_BombImage;

        // 90 engine frames from the drop, the drop frame's own included.
        std::vector<Point> fall;
        for (int n = 1; n <= 90; ++n) {
            fall.push_back(bomb->getPosition());
            ASSERT_FALSE(cc->m_BombHit) << n;
            finishFrame();
            if (n == 78) {
                EXPECT_FLOAT_EQ(bomb->getRotation(), 90);  // 1.3 s: the turn is done
            }
            if (n < 90) {
                ASSERT_EQ(record(kBomber).m_BombImage, dropped) << "one bomb only, frame " << n;
                cc->Createvehicle();
            }
        }
        EXPECT_EQ(fall.front(), Point(mark.x, mark.y + 100));
        for (size_t k = 1; k < fall.size(); ++k) EXPECT_LE(fall[k].y, fall[k - 1].y);
        EXPECT_EQ(fall[1].x, mark.x);
        // Landed: the blast where the bomb came down, the bomb gone.
        EXPECT_TRUE(cc->m_BombHit);
        EXPECT_EQ(record(kBomber).m_BombImage, nullptr);
        EXPECT_EQ(bomb->getParent(), nullptr);
        bomb->release();
        EXPECT_EQ(audio().effects(), (std::vector<std::string>{"bombhit.wav", "shotgunhit.wav"}));
        ASSERT_GE(effects(), before + 1);
        CEffect* blast = CEffectManager::get_instance()->m_EffectList.back();
        ASSERT_NE(blast->m_Image, nullptr);
        EXPECT_EQ(blast->m_Image->m_Sprite->getPosition(), Point(mark.x, mark.y + 30));
        EXPECT_EQ(blast->m_Image->m_Sprite->getScale(), 2.0f);
        EXPECT_EQ(record(kBomber).m_HitRect, blastArea);

        // The bomber flies on and never drops again.
        cc->m_BombHit = false;
        while (record(kBomber).m_VehicleImage) {
            frame();
            ASSERT_EQ(record(kBomber).m_BombImage, nullptr);
        }
        EXPECT_FALSE(cc->m_BombHit);
        clearLayer();
    }
}

// A bomber that leaves the battlefield while its bomb falls takes its mark
// with it; the bomb still lands with its blast, and the blast area stays.
TEST_F(AirStrikeTest, ABombLandsAfterItsBomberHasLeft) {
    launch(kBomber, true);
    const Point mark = second(kBomber)->getPosition();
    playUntilTheDrop();
    finishFrame();
    const eng::Rect blastArea = record(kBomber).m_HitRect;
    vehicle(kBomber)->setPositionX(kW / 2 + 562);
    cc->Createvehicle();
    ASSERT_EQ(record(kBomber).m_VehicleImage, nullptr);
    EXPECT_EQ(record(kBomber).m_AlertImage, nullptr);
    ASSERT_NE(record(kBomber).m_BombImage, nullptr);
    finishFrame();
    audio().clear();
    for (int n = 3; n <= 89; ++n) frame();
    EXPECT_FALSE(cc->m_BombHit);
    frame();
    EXPECT_TRUE(cc->m_BombHit);
    EXPECT_EQ(record(kBomber).m_BombImage, nullptr);
    EXPECT_EQ(audio().effects(), (std::vector<std::string>{"bombhit.wav", "shotgunhit.wav"}));
    EXPECT_EQ(CEffectManager::get_instance()->m_EffectList.back()->m_Image->m_Sprite->getPosition(),
              Point(mark.x, mark.y + 30));
    EXPECT_EQ(record(kBomber).m_HitRect, blastArea);
    EXPECT_EQ(cc->m_BomberTimer, 88);  // counting again since the removal
}

TEST_F(AirStrikeTest, TheBombersSoundsAndTheBlastAreSilentWithSoundOff) {
    isSound = 1;
    launch(kBomber, false);
    for (int f = 0; f < 600 && !cc->m_BombHit; ++f) frame();
    EXPECT_TRUE(cc->m_BombHit);
    EXPECT_TRUE(audio().effects().empty());
}

// While the steered unit is in mid-map the screen reaches W/2 and H/2 from
// it; near a map edge the camera stops, and the unit's distance from the
// centre widens the screen on both sides. The tests keep the formulas as
// they stand, odd corners included.
TEST_F(AirStrikeTest, TheArrowIsHeldAtTheScreenEdgeNearestToItsVehicle) {
    const Point camera(-100, -40);  // the battle layer's position
    const Point unit(300, 200);     // the steered unit's sprite, battle layer
    const Point untouched(5, 5);
    struct Case {
        const char* what;
        Point unitMap;
        Point vehicle;
        Point arrow;  // untouched: left where it was
    } cases[] = {
        {"mid-map, 400 to the left", {512, 384}, {-100, 200}, {30 - camera.x, 284}},
        {"mid-map, 400 to the right", {512, 384}, {700, 200}, {kW - 30 - camera.x, 284}},
        {"on screen", {512, 384}, {100, 150}, untouched},
        {"at the screen's corner", {512, 384}, {300 - 284, 200 - 160}, untouched},
        {"far below", {512, 384}, {300, -100}, {300, 18 - camera.y}},
        {"far above", {512, 384}, {300, 500}, {300, kH - 18 - camera.y}},
        // Off the bottom by its base, though less than 84: the arrow stands over it.
        {"just below", {512, 384}, {300, -20}, {300, 64}},
        // On screen by height, yet 100 above the unit: the arrow goes to the top edge.
        {"left and a little above", {512, 384}, {-100, 300}, {30 - camera.x, kH - 18 - camera.y}},
        // 100 from the left map edge: a margin of 184 on both sides.
        {"near the left edge, 400 left", {100, 384}, {-100, 200}, untouched},
        {"near the left edge, 400 right", {100, 384}, {700, 200}, untouched},
        {"near the left edge, 500 right", {100, 384}, {800, 200}, {kW - 30 - camera.x, 284}},
        // 24 from the right map edge: a margin of 260.
        {"near the right edge, 500 left", {1000, 384}, {-200, 200}, untouched},
        {"near the right edge, 600 left", {1000, 384}, {-300, 200}, {30 - camera.x, 284}},
        // 50 above the bottom map edge: a margin of 110 vertically.
        {"near the bottom edge, 300 below", {512, 50}, {300, -100}, {300, -16}},
        {"near the bottom edge, 400 below", {512, 50}, {300, -200}, {300, 18 - camera.y}},
    };
    layer->setPosition(camera);
    for (int index : {VEHICLE_GROUND, VEHICLE_PLANE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(index ? "plane: " : "ground: ") + c.what);
            CCountFunc::s_Vehicle& v = cc->m_Vehicle[index];
            v.m_VehicleImage = new ImageDraw(layer, "attack03_01.png", Point(0.5f, 0), 255, c.vehicle, 0);
            v.m_AlertImage = new ImageDraw(layer, "alert_attack03.png", Point(0.5f, 0.5f), 255, untouched, 768);
            cc->vehiclePosArrow(unit, c.unitMap, index);
            EXPECT_EQ(v.m_AlertImage->m_Sprite->getPosition(), c.arrow)
                << v.m_AlertImage->m_Sprite->getPositionX() << ", " << v.m_AlertImage->m_Sprite->getPositionY();
            EXPECT_EQ(v.m_VehicleImage->m_Sprite->getPosition(), c.vehicle);
            v.m_VehicleImage.reset();
            v.m_AlertImage.reset();
        }
    }
}

TEST_F(AirStrikeTest, TheArrowFollowsOnTheFieldWithTilesTakenOff) {
    battle(20, 12, 10);
    // Playable 640 x 448: 40 from the right map edge gives a margin of 244.
    CCountFunc::s_Vehicle& v = cc->m_Vehicle[VEHICLE_PLANE];
    v.m_VehicleImage = new ImageDraw(layer, "attack01_01.png", Point(0.5f, 0), 255, Point(-220, 100), 1000);
    v.m_AlertImage = new ImageDraw(layer, "alert_attack01.png", Point(0.5f, 0.5f), 255, Point(5, 5), 768);
    cc->vehiclePosArrow(Point(300, 100), Point(600, 224), VEHICLE_PLANE);
    EXPECT_EQ(v.m_AlertImage->m_Sprite->getPosition(), Point(5, 5));  // 520 <= 284 + 244
    v.m_VehicleImage->m_Sprite->setPositionX(-300);
    cc->vehiclePosArrow(Point(300, 100), Point(600, 224), VEHICLE_PLANE);
    EXPECT_EQ(v.m_AlertImage->m_Sprite->getPosition(), Point(30, 184));
}

// A pause holds the arrow's blinking, so the vehicle keeps waiting, and the
// bomb's fall, which then lands the rest of its 1.5 s after the resume.
TEST_F(AirStrikeTest, APauseHoldsTheArrowsAndTheFallingBomb) {
    launch(kBomber, true);
    playUntilTheDrop();
    timer(kGround) = kGround.launchAbove;  // launches in the next step
    finishFrame();
    for (int n = 2; n <= 30; ++n) frame();
    ASSERT_EQ(second(kGround)->getNumberOfRunningActions(), 1);
    const float waitingAt = vehicle(kGround)->getPositionX();
    const uint8_t arrowOpacity = second(kGround)->getOpacity();
    const Point bombAt = record(kBomber).m_BombImage->m_Sprite->getPosition();
    cc->PauseCheck();
    engine().step(300);  // the battle scene calls no director step while paused
    EXPECT_EQ(second(kGround)->getOpacity(), arrowOpacity);
    EXPECT_EQ(record(kBomber).m_BombImage->m_Sprite->getPosition(), bombAt);
    EXPECT_FALSE(cc->m_BombHit);
    cc->ResumeCheck();
    frame();
    EXPECT_EQ(vehicle(kGround)->getPositionX(), waitingAt);
    for (int n = 32; n < 90; ++n) frame();
    EXPECT_FALSE(cc->m_BombHit);
    frame();
    EXPECT_TRUE(cc->m_BombHit);
}

// Leaving the battle while a bomb falls and the arrows blink: the release
// stops their actions, so the bomb's call-back never reaches the freed
// battle state; the sprites stay with the battle layer.
TEST_F(AirStrikeTest, TheReleaseStopsTheBombAndTheArrowsOfAStrikeUnderWay) {
    launch(kBomber, true);
    playUntilTheDrop();
    finishFrame();
    launch(kGround, true);
    launch(kPlane, false);
    for (int n = 1; n <= 30; ++n) frame();
    std::vector<eng::Sprite*> running = {second(kGround), second(kPlane), second(kBomber),
                                         record(kBomber).m_BombImage->m_Sprite};
    for (eng::Sprite* s : running) {
        ASSERT_EQ(s->getNumberOfRunningActions(), 1);
        s->retain();
    }
    audio().clear();
    const size_t listed = effects();

    CCountFunc::release_instance();
    cc = nullptr;
    engine().step(200);
    for (eng::Sprite* s : running) {
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
        EXPECT_EQ(s->getParent(), layer);
        s->release();
    }
    EXPECT_TRUE(audio().effects().empty());  // no "bombhit.wav", no blast
    EXPECT_LE(effects(), listed);
}

// A strike whose image is missing from the pack does not come: nothing is
// left on the layer and its timer starts again.
TEST_F(AirStrikeTest, AStrikeWithAMissingImageDoesNotCome) {
    struct Case {
        const Strike* strike;
        const char* missing;
    } cases[] = {{&kGround, "alert_attack03.png"}, {&kPlane, "attack01_01.png"}, {&kBomber, "alert_attack02.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        std::remove((engine().assetRoot() + "/" + c.missing).c_str());
        battle(20);
        clearLayer();
        timer(*c.strike) = c.strike->launchAbove;
        cc->Createvehicle();
        EXPECT_EQ(record(*c.strike).m_VehicleImage, nullptr);
        EXPECT_EQ(record(*c.strike).m_AlertImage, nullptr);
        EXPECT_EQ(timer(*c.strike), 0);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        for (int f = 0; f < 10; ++f) frame();
        EXPECT_EQ(timer(*c.strike), 10);
    }
}
