// The battle's weather: the roll by commander levels, the clouds and the
// wind sprites as they are made, their drift and wraps, and the wind's turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;
using eng::Point;

namespace {

// The background is 1024 wide and centred, so it starts at 284 - 512 = -228; the x ranges below
// are built on that.
constexpr float kHalfW = 284;  // the test window is 568 points wide

// Tests the weather in two ways. The roll is tested on real battles: rollWeather builds one and
// rolls it with a given seed, seedFor searches for a seed with the wanted weather, and the tests
// replay the draws to compare. Drift and wraps are tested on sprites that putSprite places by hand
// just before a line, followed by UpdateWeather. Battles share one layer, so clearLayer has to
// empty it between them.
class WeatherTest : public DirectorTest {
protected:
    // The images have to exist before any sprite is made from them. The range checks below assume
    // the width asserted here.
    void SetUp() override {
        for (int n = 1; n <= 4; ++n) engine().writePng("weather_cloud0" + std::to_string(n) + ".png", 120 + n, 60);
        for (int n = 0; n <= 1; ++n) engine().writePng("weather_wind0" + std::to_string(n) + ".png", 40 + n, 20);
        ASSERT_EQ(DeviceWH::WH().x, 2 * kHalfW);
    }

    // Stores commander levels that add up to `sum` (kind 1 holds at least
    // level 1).
    void setLevelSum(int sum) {
        std::array<int, 8> levels{};
        levels[0] = 1;
        int left = sum - 1;
        // Fills one commander after another up to 30: a sum of 60 becomes 30 and 30, a sum of 240
        // fills all eight. More than 240 cannot be stored, and rollWeather's check of the sum
        // would then fail.
        for (int k = 0; k < 8 && left > 0; ++k) {
            const int add = std::min(left, 30 - levels[k]);
            levels[k] += add;
            left -= add;
        }
        setLevels(levels);
        // Remembered so that rollWeather can skip storing the same levels again; calling setLevels
        // directly would leave this out of date.
        m_levelSum = sum;
    }

    // A new battle on the stored levels, with the battle layer handed over;
    // seeds and rolls its weather and answers the first random number after
    // the roll.
    int rollWeather(int sum, long seed) {
        // The searches roll thousands of battles on one sum, so levels are written only when the
        // sum changes.
        if (sum != m_levelSum) setLevelSum(sum);
        make();
        EXPECT_EQ(cc->m_CommanderLevelSum, sum);
        // Type 0 places nothing and draws nothing; it only gives the battle state the layer its
        // weather sprites go on.
        cc->CreateObject(Point(kHalfW, 160), layer, 0, 0);
        // Seeded last, so that the roll's first draw is the seed's first number.
        eng::srand(seed);
        cc->CreateWeather();
        return eng::rand();
    }

    // The first seed from `from` whose roll gives `kind` (rising or falling
    // clouds as asked when kind is clouds).
    long seedFor(int sum, int kind, int motion = 0, long from = 1) {
        for (long seed = from; seed < from + 20000; ++seed) {
            rollWeather(sum, seed);
            // A motion of 0 accepts either way; otherwise slot 0 speaks for the battle, as its
            // sprites all share one motion.
            if (cc->m_WeatherKind == kind && (motion == 0 || cc->m_Weather[0].m_Motion == motion)) return seed;
            clearLayer();
        }
        ADD_FAILURE() << "no seed gives weather " << kind;
        // 0 is never tried, since the searches start at 1, so a caller can tell a failed search by
        // it.
        return 0;
    }

    void clearLayer() { layer->removeAllChildren(); }

    // A weather sprite of slot i made by hand, at p, drifting by d.
    eng::Sprite* putSprite(int i, Point p, Point d, int motion) {
        CCountFunc::s_Weather& w = cc->m_Weather[i];
        // Centred and at z order 1000, like the sprites of a rolled battle. The wind image serves
        // for clouds too, as the tests using it look at movement alone.
        w.m_WeatherImage = new ImageDraw(layer, "weather_wind00.png", Point(0.5f, 0.5f), 255, p, 1000);
        w.m_Drift = d;
        w.m_Motion = motion;
        return w.m_WeatherImage->m_Sprite;
    }

    static std::string file(const ImageDraw* h) { return h->m_Sprite->getTexture()->getSourceName(); }

private:
    // Matches no sum, so the first roll always stores its levels.
    int m_levelSum = -1;
};

}  // namespace

// The roll: nothing below a level sum of 30 (not even a draw), weather one
// battle in five from 30, wind among it only from 60.
TEST_F(WeatherTest, TheWeatherKindFollowsTheCommanderLevelSum) {
    struct Case {
        int sum;
        // Wind comes in about one battle in a hundred, so its rows need 2500 seeds, some 25 wind
        // battles, while 400 are enough to see clouds.
        int seeds;
        bool weather;  // some battles have weather
        bool wind;     // some of them wind
    } cases[] = {
        {1, 200, false, false},  {29, 200, false, false}, {30, 400, true, false},
        {59, 400, true, false},  {60, 2500, true, true},  {240, 2500, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        // Indexed by the weather kind.
        int count[3] = {};
        for (long seed = 1; seed <= c.seeds; ++seed) {
            const int after = rollWeather(c.sum, seed);
            count[cc->m_WeatherKind]++;
            // The draws the roll makes, in their order.
            eng::srand(seed);
            int want = WEATHER_NONE;
            int draws = 0;
            if (c.sum >= 30) {
                ++draws;
                // 0 to 19 out of 100, one battle in five.
                if (eng::rand() % 100 < 20) {
                    int wind = 0;
                    if (c.sum >= 60) {
                        ++draws;
                        // One weather battle in ten gets this second draw and half of those turn
                        // to wind, so wind is 5 in 100 of all weather.
                        if (eng::rand() % 100 <= 9) wind = eng::rand() % 2;
                    }
                    want = wind ? WEATHER_WIND : WEATHER_CLOUD;
                }
            }
            ASSERT_EQ(cc->m_WeatherKind, want) << "seed " << seed;
            if (want == WEATHER_NONE) {
                eng::srand(seed);
                // One draw from a sum of 30 on, none below: at 29 the number after the roll has to
                // be the seed's very first.
                for (int d = 0; d < draws; ++d) eng::rand();
                ASSERT_EQ(after, eng::rand()) << "a battle without weather draws only its roll; seed " << seed;
                ASSERT_EQ(layer->getChildrenCount(), 0u);
            }
            clearLayer();
        }
        // Compares yes with yes and no with no, so weather below 30 fails just as missing weather
        // above it does.
        EXPECT_EQ(count[WEATHER_CLOUD] > 0, c.weather);
        EXPECT_EQ(count[WEATHER_WIND] > 0, c.wind);
        if (c.weather) {
            const double share = double(count[WEATHER_CLOUD] + count[WEATHER_WIND]) / c.seeds;
            // With 400 battles the share scatters by about 0.02, so 0.05 leaves room for chance.
            EXPECT_NEAR(share, 0.2, 0.05);
        }
        if (c.wind) {
            // About one wind to 19 clouds is expected; a fifth is a wide limit that still catches
            // an even split.
            EXPECT_LT(count[WEATHER_WIND], count[WEATHER_CLOUD] / 5);
        }
    }
}

// A cloud battle's draws: the roll (and from 60 the wind's), whether the
// clouds rise, the shared sideways drift, then for each cloud its speed, its
// x, its y and its image.
TEST_F(WeatherTest, ACloudBattlesDrawsComeInTheirOrder) {
    // The least sums for clouds and for wind: at 60 the sequence holds at least one draw more
    // before the clouds begin.
    for (int sum : {30, 60}) {
        long from = 1;
        for (int battle = 0; battle < 4; ++battle) {
            const long seed = seedFor(sum, WEATHER_CLOUD, 0, from);
            // Goes on behind the seed just used; otherwise the search would find the same battle
            // again.
            from = seed + 1;
            SCOPED_TRACE("sum " + std::to_string(sum) + ", seed " + std::to_string(seed));
            // seedFor has used up the numbers after its roll, so the battle is rolled once more
            // for the one that follows.
            const int after = rollWeather(sum, seed);
            eng::srand(seed);
            eng::rand();  // the roll
            // The second draw happens only when the first is 0 to 9, and the replay needs the same
            // condition to stay in step.
            if (sum >= 60 && eng::rand() % 100 <= 9) eng::rand();  // the wind's roll, and which
            const int rising = eng::rand() % 2;
            // Divided in whole numbers before the conversion: only a remainder of 0 gives -1, and
            // those from 1 to 19 give 0.
            const float dx = float((eng::rand() % 20 - 10) / 10);
            for (int i = 0; i < CCountFunc::kWeatherSlots; ++i) {
                SCOPED_TRACE(i);
                // Tenths from 0.1 to 1.0, so no cloud stands still: a draw ending in 7 gives 0.8
                // up or -0.8 down.
                const float dy = rising ? float(eng::rand() % 10 / 10.0 + 0.1) : float(-(eng::rand() % 10 / 10.0) - 0.1);
                // Two slots to each third of the background: slots 0 and 1 start from -228, 2 and
                // 3 from 113, 4 and 5 from 454.
                const float x = float(eng::rand() % 341) + (kHalfW - 512) + 341 * (i / 2);
                const float y = float(eng::rand() % 700);
                const std::string image = "weather_cloud0" + std::to_string(eng::rand() % 4 + 1) + ".png";
                const CCountFunc::s_Weather& w = cc->m_Weather[i];
                ASSERT_NE(w.m_WeatherImage, nullptr);
                EXPECT_EQ(w.m_Motion, rising ? 1 : 3);
                EXPECT_EQ(w.m_Drift, Point(dx, dy));
                EXPECT_EQ(w.m_WeatherImage->m_Sprite->getPosition(), Point(x, y));
                EXPECT_EQ(file(w.m_WeatherImage), image);
            }
            // Equal only if the battle made exactly the draws replayed above.
            EXPECT_EQ(after, eng::rand());
            clearLayer();
        }
    }
}

// A wind battle's draws: the three rolls and the unused rise, then for each
// sprite its wind (slot 0 first the way and the time), its x, its y, its
// image and its turn.
TEST_F(WeatherTest, AWindBattlesDrawsComeInTheirOrder) {
    long from = 1;
    for (int battle = 0; battle < 3; ++battle) {
        const long seed = seedFor(60, WEATHER_WIND, 0, from);
        from = seed + 1;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int after = rollWeather(60, seed);
        eng::srand(seed);
        // The fourth is drawn before the kinds part ways, so it has to be skipped although wind
        // does not use it.
        for (int roll = 0; roll < 4; ++roll) eng::rand();  // weather, wind, which, rise
        int motion = 0;
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(j);
            // Only slot 0 makes these two draws; the other three take over its direction and start
            // with their speed.
            if (j == 0) {
                motion = eng::rand() % 4 + 1;
                // 3600 to 10799 frames.
                EXPECT_EQ(cc->m_WindTimer, eng::rand() % 7200 + 3600);
            }
            // 1.0 to 3.9 in steps of a tenth, drawn anew for each sprite, so the four share a
            // direction but not a speed.
            const float speed = float((eng::rand() % 30 + 10) / 10.0);
            // 1 blows down, 2 left, 3 up and 4 right.
            const Point unit = motion == 1 ? Point(0, -1) : motion == 2 ? Point(-1, 0) : motion == 3 ? Point(0, 1)
                                                                                                  : Point(1, 0);
            // Spread over the whole width of 1024, not over thirds as the clouds are.
            const float x = float(eng::rand() % 1024) + (kHalfW - 512);
            const float y = float(eng::rand() % 700);
            const std::string image = "weather_wind0" + std::to_string(eng::rand() % 2) + ".png";
            const float rotation = float(eng::rand() % 360);
            const CCountFunc::s_Weather& w = cc->m_Weather[j];
            ASSERT_NE(w.m_WeatherImage, nullptr);
            EXPECT_EQ(w.m_Motion, motion);
            EXPECT_EQ(w.m_Drift, unit * speed);
            EXPECT_EQ(w.m_WeatherImage->m_Sprite->getPosition(), Point(x, y));
            EXPECT_EQ(file(w.m_WeatherImage), image);
            EXPECT_EQ(w.m_WeatherImage->m_Sprite->getRotation(), rotation);
        }
        EXPECT_EQ(after, eng::rand());
        clearLayer();
    }
}

TEST_F(WeatherTest, SixCloudsAllRiseOrAllFallEachInItsThird) {
    struct Case {
        int motion;
        float dyMin, dyMax;
    } cases[] = {{1, 0.1f, 1.0f}, {3, -1.0f, -0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        long from = 1;
        for (int battle = 0; battle < 5; ++battle) {
            // The search leaves its battle standing, so the checks below need no second roll.
            const long seed = seedFor(30, WEATHER_CLOUD, c.motion, from);
            from = seed + 1;
            const float dx = cc->m_Weather[0].m_Drift.x;
            EXPECT_TRUE(dx == 0.0f || dx == -1.0f) << dx;
            std::set<float> speeds;
            for (int i = 0; i < CCountFunc::kWeatherSlots; ++i) {
                SCOPED_TRACE(i);
                const CCountFunc::s_Weather& w = cc->m_Weather[i];
                ASSERT_NE(w.m_WeatherImage, nullptr);
                EXPECT_EQ(w.m_Motion, c.motion);
                EXPECT_EQ(w.m_Drift.x, dx);
                // The margin covers the rounding of tenths, which have no exact float value.
                EXPECT_GE(w.m_Drift.y, c.dyMin - 1e-5f);
                EXPECT_LE(w.m_Drift.y, c.dyMax + 1e-5f);
                // A speed between two tenths would show up here.
                const float tenths = std::fabs(w.m_Drift.y) * 10;
                EXPECT_NEAR(tenths, std::round(tenths), 1e-4f);
                speeds.insert(w.m_Drift.y);
                const eng::Sprite* s = w.m_WeatherImage->m_Sprite;
                // The third belongs to the pair of slots, so slot 3 has 3 / 2 = 1 and starts at
                // 113.
                const float third = kHalfW - 512 + 341 * (i / 2);
                EXPECT_GE(s->getPositionX(), third);
                EXPECT_LE(s->getPositionX(), third + 340);
                EXPECT_GE(s->getPositionY(), 0);
                EXPECT_LE(s->getPositionY(), 699);
                EXPECT_EQ(s->getLocalZOrder(), 1000);
                EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
                EXPECT_EQ(s->getOpacity(), 255);
                EXPECT_EQ(s->getParent(), layer);
                const std::string f = file(w.m_WeatherImage);
                EXPECT_TRUE(f == "weather_cloud01.png" || f == "weather_cloud02.png" || f == "weather_cloud03.png" ||
                            f == "weather_cloud04.png")
                    << f;
            }
            // A cloud battle never touches the wind's timer or its push.
            EXPECT_EQ(cc->m_WindTimer, 0);
            EXPECT_EQ(cc->m_WindForce, Point(0, 0));
            clearLayer();
        }
    }
}

// The shared sideways drift is (draw % 20 - 10) / 10 in whole numbers: one
// cloud battle in twenty drifts left by 1, the others go straight.
TEST_F(WeatherTest, OneCloudBattleInTwentyAlsoDriftsLeft) {
    int left = 0, straight = 0;
    long from = 1;
    for (int battle = 0; battle < 400; ++battle) {
        const long seed = seedFor(30, WEATHER_CLOUD, 0, from);
        from = seed + 1;
        (cc->m_Weather[0].m_Drift.x == -1.0f ? left : straight)++;
        clearLayer();
    }
    // 20 of the 400 battles are expected to drift left; the limits lie far enough away for chance.
    EXPECT_GT(left, 5);
    EXPECT_LT(left, 45);
    EXPECT_EQ(left + straight, 400);
}

TEST_F(WeatherTest, FourWindSpritesShareSlotZerosDirection) {
    long from = 1;
    for (int battle = 0; battle < 3; ++battle) {
        SCOPED_TRACE(battle);
        const long seed = seedFor(60, WEATHER_WIND, 0, from);
        from = seed + 1;
        const int motion = cc->m_Weather[0].m_Motion;
        EXPECT_GE(motion, 1);
        EXPECT_LE(motion, 4);
        EXPECT_GE(cc->m_WindTimer, 3600);
        EXPECT_LE(cc->m_WindTimer, 10799);
        const Point d0 = cc->m_Weather[0].m_Drift;
        // A tenth of slot 0's drift, whatever the speeds of the other three.
        EXPECT_FLOAT_EQ(cc->m_WindForce.x, d0.x / 10);
        EXPECT_FLOAT_EQ(cc->m_WindForce.y, d0.y / 10);
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(j);
            const CCountFunc::s_Weather& w = cc->m_Weather[j];
            ASSERT_NE(w.m_WeatherImage, nullptr);
            EXPECT_EQ(w.m_Motion, motion);
            const eng::Sprite* s = w.m_WeatherImage->m_Sprite;
            EXPECT_GE(s->getPositionX(), kHalfW - 512);
            EXPECT_LE(s->getPositionX(), kHalfW + 511);
            EXPECT_GE(s->getPositionY(), 0);
            EXPECT_LE(s->getPositionY(), 699);
            EXPECT_GE(s->getRotation(), 0);
            EXPECT_LE(s->getRotation(), 359);
            EXPECT_EQ(s->getLocalZOrder(), 1000);
            const std::string f = file(w.m_WeatherImage);
            EXPECT_TRUE(f == "weather_wind00.png" || f == "weather_wind01.png") << f;
        }
        // Wind fills four of the six slots and leaves the last two empty.
        EXPECT_EQ(cc->m_Weather[4].m_WeatherImage, nullptr);
        EXPECT_EQ(cc->m_Weather[5].m_WeatherImage, nullptr);
        clearLayer();
    }
}

// Each direction blows along its own axis at 1.0 to 3.9 points a frame; the
// push on the units is slot 0's drift over 10, and only slot 0 sets it and
// the timer.
TEST_F(WeatherTest, WindDriftFollowsItsDirectionAndSlotZeroSetsTheForce) {
    make();
    struct Case {
        int motion;
        Point axis;  // the unit drift
    } cases[] = {{1, {0, -1}}, {2, {-1, 0}}, {3, {0, 1}}, {4, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        long seed = 1;
        // The direction is the first draw of SetWindWeather(0), so a seed can be tested for it
        // without calling the method.
        for (;; ++seed) {
            eng::srand(seed);
            if (eng::rand() % 4 + 1 == c.motion) break;
        }
        // The search has used up the draw, so the same seed is set again.
        eng::srand(seed);
        // Works on the record alone; no sprite has been made here.
        cc->SetWindWeather(0);
        const CCountFunc::s_Weather& w0 = cc->m_Weather[0];
        ASSERT_EQ(w0.m_Motion, c.motion);
        // The product with the unit axis gives the speed along it: (-2.5, 0) on (-1, 0) is 2.5.
        // Building the drift again from that speed then proves that nothing blows across the axis.
        const float s = w0.m_Drift.x * c.axis.x + w0.m_Drift.y * c.axis.y;
        EXPECT_EQ(w0.m_Drift, c.axis * s);
        EXPECT_GE(s, 1.0f - 1e-5f);
        EXPECT_LE(s, 3.9f + 1e-5f);
        EXPECT_EQ(cc->m_WindForce, Point(w0.m_Drift.x / 10, w0.m_Drift.y / 10));

        const Point force = cc->m_WindForce;
        const int timer = cc->m_WindTimer;
        for (int j = 1; j < 4; ++j) {
            // Cleared so that the direction found afterwards can only have come from the call.
            cc->m_Weather[j].m_Motion = 0;
            cc->SetWindWeather(j);
            const CCountFunc::s_Weather& w = cc->m_Weather[j];
            EXPECT_EQ(w.m_Motion, c.motion);
            const float sj = w.m_Drift.x * c.axis.x + w.m_Drift.y * c.axis.y;
            EXPECT_EQ(w.m_Drift, c.axis * sj);
            EXPECT_GE(sj, 1.0f - 1e-5f);
            EXPECT_LE(sj, 3.9f + 1e-5f);
        }
        EXPECT_EQ(cc->m_WindForce, force);
        EXPECT_EQ(cc->m_WindTimer, timer);
    }
}

TEST_F(WeatherTest, ALeftWindOfTwoAndAHalfPushesByAQuarter) {
    make();
    for (long seed = 1; seed < 100000; ++seed) {
        eng::srand(seed);
        cc->SetWindWeather(0);
        // 2.5 has an exact float value, so the plain comparison works. About one seed in 120 gives
        // this wind, far fewer than the search allows.
        if (cc->m_Weather[0].m_Motion == 2 && cc->m_Weather[0].m_Drift.x == -2.5f) {
            EXPECT_EQ(cc->m_WindForce, Point(-0.25f, 0));
            return;
        }
    }
    FAIL() << "no seed gives a left wind of 2.5";
}

TEST_F(WeatherTest, CloudsWrapVerticallyBeyondTheirLinesBackIntoTheirThird) {
    make();
    // Set by hand in place of a roll, since UpdateWeather moves nothing while there is no weather.
    cc->m_WeatherKind = WEATHER_CLOUD;
    struct Case {
        const char* what;
        int motion;
        float dy;
        // Half a point before the line or on it: the steps of 0.5 are exact in float, so a cloud
        // landing on -150 or 790 can be told from one just beyond.
        float startY;
        bool wraps;
        float yMin, yMax;
    } cases[] = {
        {"falling to -150.5", 3, -0.5f, -150.0f, true, 740, 839},
        {"falling to -150", 3, -0.5f, -149.5f, false, 0, 0},
        {"rising to 790.5", 1, 0.5f, 790.0f, true, -199, -100},
        {"rising to 790", 1, 0.5f, 789.5f, false, 0, 0},
        // A cloud only wraps the way it moves.
        {"rising far below", 1, 0.5f, -400.0f, false, 0, 0},
        {"falling far above", 3, -0.5f, 1200.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One slot from each third.
        for (int slot : {0, 3, 5}) {
            SCOPED_TRACE(slot);
            for (auto& w : cc->m_Weather) {
                // Empties the slots so that only the sprite under test moves and draws.
                w.m_WeatherImage.reset();
            }
            // x lies far left of the background, so a wrap sideways could not go unnoticed.
            eng::Sprite* s = putSprite(slot, Point(-900, c.startY), Point(-1, c.dy), c.motion);
            cc->UpdateWeather();
            if (!c.wraps) {
                // One step of the drift and nothing else.
                EXPECT_EQ(s->getPosition(), Point(-901, c.startY + c.dy));  // never wrapped sideways
                continue;
            }
            const float third = kHalfW - 512 + 341 * (slot / 2);
            EXPECT_GE(s->getPositionX(), third);
            EXPECT_LE(s->getPositionX(), third + 340);
            EXPECT_GE(s->getPositionY(), c.yMin);
            EXPECT_LE(s->getPositionY(), c.yMax);
            // The new x is a whole number, as it comes from a whole draw added to the third's
            // start.
            EXPECT_EQ(std::round(s->getPositionX()), s->getPositionX());
        }
    }
    EXPECT_EQ(cc->m_WindTimer, 0);  // clouds leave the wind timer alone
}

TEST_F(WeatherTest, WindSpritesWrapAtTheEdgeTheyBlowTowards) {
    make();
    cc->m_WeatherKind = WEATHER_WIND;
    // High enough to stay above 0 through the eight updates below.
    cc->m_WindTimer = 10;
    struct Case {
        const char* what;
        // Each start lies one step before its line: 284 + 611 plus 2 is 897, past the line at 896,
        // while a start of 610 lands exactly on it and stays.
        Point start, drift;
        bool wraps;
        float xMin, xMax, yMin, yMax;
    } cases[] = {
        {"down past -150", {100, -149}, {0, -2}, true, kHalfW - 412, kHalfW + 387, 740, 839},
        {"down to -150", {100, -148}, {0, -2}, false, 0, 0, 0, 0},
        {"up past 790", {100, 789}, {0, 2}, true, kHalfW - 412, kHalfW + 387, -199, -100},
        {"up to 790", {100, 788}, {0, 2}, false, 0, 0, 0, 0},
        {"right, 100 past the edge", {kHalfW + 611, 300}, {2, 0}, true, kHalfW - 711, kHalfW - 612, 60, 559},
        {"right, to 100 past", {kHalfW + 610, 300}, {2, 0}, false, 0, 0, 0, 0},
        {"left, 100 past the edge", {kHalfW - 611, 300}, {-2, 0}, true, kHalfW + 612, kHalfW + 711, 60, 559},
        {"left, to 100 past", {kHalfW - 610, 300}, {-2, 0}, false, 0, 0, 0, 0},
    };
    int calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& w : cc->m_Weather) {
            w.m_WeatherImage.reset();
        }
        // Motion 0 names no direction, so the wrap here cannot depend on the slot's motion.
        eng::Sprite* s = putSprite(2, c.start, c.drift, 0);
        s->setRotation(358);
        cc->UpdateWeather();
        ++calls;
        // Wind sprites turn one degree a frame, in a frame with a wrap as well.
        EXPECT_EQ(s->getRotation(), 359);
        if (!c.wraps) {
            EXPECT_EQ(s->getPosition(), c.start + c.drift);
            continue;
        }
        EXPECT_GE(s->getPositionX(), c.xMin);
        EXPECT_LE(s->getPositionX(), c.xMax);
        EXPECT_GE(s->getPositionY(), c.yMin);
        EXPECT_LE(s->getPositionY(), c.yMax);
    }
    // One count for each update, however few sprites are in the air.
    EXPECT_EQ(cc->m_WindTimer, 10 - calls);
}

// Every wrap draws the new x first, then the new y.
TEST_F(WeatherTest, EachWrapDrawsItsXBeforeItsY) {
    make();
    struct Case {
        const char* what;
        int kind;
        int slot;
        Point start, drift;
        int motion;
        // Tells the two draws apart: for the falling cloud in slot 3 the first gives x = a % 341 +
        // 113 and the second y = b % 100 + 740. Swapped draws would land elsewhere.
        std::function<Point(int first, int second)> entry;  // from the wrap's two draws
    };
    const Case cases[] = {
        {"a falling cloud", WEATHER_CLOUD, 3, {-900, -150}, {-1, -0.5f}, 3,
         [](int a, int b) { return Point(float(a % 341) + kHalfW - 512 + 341, float(b % 100 + 740)); }},
        {"a rising cloud", WEATHER_CLOUD, 4, {-900, 790}, {0, 0.5f}, 1,
         [](int a, int b) { return Point(float(a % 341) + kHalfW - 512 + 682, float(-100 - b % 100)); }},
        {"wind blowing down", WEATHER_WIND, 1, {100, -149}, {0, -2}, 1,
         [](int a, int b) { return Point(float(a % 800) + kHalfW - 412, float(b % 100 + 740)); }},
        {"wind blowing up", WEATHER_WIND, 1, {100, 789}, {0, 2}, 3,
         [](int a, int b) { return Point(float(a % 800) + kHalfW - 412, float(-100 - b % 100)); }},
        {"wind blowing right", WEATHER_WIND, 2, {kHalfW + 611, 300}, {2, 0}, 4,
         [](int a, int b) { return Point(kHalfW - 612 - float(a % 100), float(b % 500 + 60)); }},
        {"wind blowing left", WEATHER_WIND, 2, {kHalfW - 611, 300}, {-2, 0}, 2,
         [](int a, int b) { return Point(kHalfW + 612 + float(a % 100), float(b % 500 + 60)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cc->m_WeatherKind = c.kind;
        for (long seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(seed);
            // With the other slots empty, the wrap's two draws are the first two numbers after the
            // seed.
            for (auto& w : cc->m_Weather) w.m_WeatherImage.reset();
            eng::Sprite* s = putSprite(c.slot, c.start, c.drift, c.motion);
            eng::srand(seed);
            cc->UpdateWeather();
            eng::srand(seed);
            const int first = eng::rand();
            // Read in a statement of its own, because the order in which a call's arguments are
            // evaluated is not fixed.
            const int second = eng::rand();
            EXPECT_EQ(s->getPosition(), c.entry(first, second));
        }
    }
}

// The entry points of a wrap lie beyond the opposite wrap line; a sprite
// that was just put there must blow in, not be thrown back out on the next
// frame.
TEST_F(WeatherTest, AWrappedWindSpriteBlowsBackIntoTheField) {
    make();
    cc->m_WeatherKind = WEATHER_WIND;
    struct Case {
        const char* what;
        Point start, drift;
    } cases[] = {
        {"down", {100, -149}, {0, -1.5f}},
        {"up", {100, 789}, {0, 1.5f}},
        {"right", {kHalfW + 611, 300}, {1.5f, 0}},
        {"left", {kHalfW - 611, 300}, {-1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (long seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(seed);
            eng::srand(seed);
            for (auto& w : cc->m_Weather) {
                w.m_WeatherImage.reset();
            }
            eng::Sprite* s = putSprite(0, c.start, c.drift, 0);
            // This first update carries the sprite over the line and puts it at its entry point.
            cc->UpdateWeather();
            const Point entry = s->getPosition();
            // Proof of the jump: blowing down, y goes from -149 to at least 740, 889 points away.
            ASSERT_GT((entry - c.start).length(), 500);
            // 160 frames of 1.5 points carry it 240 points, over the wrap line into the field.
            for (int f = 1; f <= 160; ++f) {
                cc->UpdateWeather();
                // Exact, since multiples of 1.5 added to whole numbers lose nothing in float. A
                // second wrap would break the straight path at once.
                ASSERT_EQ(s->getPosition(), entry + c.drift * float(f)) << "frame " << f;
            }
            const Point p = s->getPosition();
            // Even the farthest entry gets inside: from 839 down by 240 is 599, and from -427 to
            // the right it is -187, past the line at -328.
            EXPECT_TRUE(p.x > kHalfW - 612 && p.x < kHalfW + 612 && p.y > -150 && p.y < 790) << p.x << ", " << p.y;
        }
    }
}

TEST_F(WeatherTest, WithoutWeatherTheUpdateDoesNothing) {
    make();
    // Not 0, so that a timer running without weather would show.
    cc->m_WindTimer = 5;
    eng::srand(3);
    const int first = eng::rand();
    eng::srand(3);
    for (int f = 0; f < 100; ++f) cc->UpdateWeather();
    // The seed's first number is still to come, so the hundred updates drew nothing.
    EXPECT_EQ(eng::rand(), first);
    EXPECT_EQ(cc->m_WindTimer, 5);
}

// The wind only turns when the battle scene asks: the timer runs below 0 and
// the sprites keep blowing the same way until then.
TEST_F(WeatherTest, TheWindTimerRunsDownOnceAFrame) {
    const long seed = seedFor(60, WEATHER_WIND);
    ASSERT_NE(seed, 0);
    const int start = cc->m_WindTimer;
    const int motion = cc->m_Weather[0].m_Motion;
    // Five frames past 0, to see that reaching it neither stops the timer nor turns the wind.
    for (int f = 0; f < start + 5; ++f) cc->UpdateWeather();
    EXPECT_EQ(cc->m_WindTimer, -5);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(cc->m_Weather[j].m_Motion, motion);
    // Slot 0 has to go first: it draws the new direction and timer, and the others take its
    // direction.
    for (int j = 0; j < 4; ++j) cc->SetWindWeather(j);  // the scene's turn
    EXPECT_GE(cc->m_WindTimer, 3600);
    for (int j = 1; j < 4; ++j) EXPECT_EQ(cc->m_Weather[j].m_Motion, cc->m_Weather[0].m_Motion);
}
