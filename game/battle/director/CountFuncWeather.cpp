// The battle's weather: rolled once at battle start from the commander
// levels, moved once a frame. Six clouds drift up or down across the
// battlefield (the unit rules treat them as zones); four wind sprites blow
// in one direction that turns at random intervals and push the player's
// units and the camera through m_WindForce.
//
// Weather sprites stand above every unit (z order 1000) and are not bound to
// the playable area or to the tile grid.
#include <cassert>
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/UnitTypes.h"
#include "game/ui/ImageDraw.h"

namespace {

constexpr int kWeatherZOrder = 1000;
constexpr int kWindSprites = 4;

// Cloud motions (s_Weather::m_Motion): note the opposite sense to e_direction.
constexpr int kCloudRising = 1;
constexpr int kCloudFalling = 3;

// Vertical wrap lines of clouds and wind sprites, battle-layer y.
constexpr float kWrapBelow = -150.0f;
constexpr float kWrapAbove = 790.0f;

// x of a cloud of slot i: a random place in its third of the battlefield
// (slots 0-1 left, 2-3 middle, 4-5 right), `left` the battlefield's left edge.
float cloudX(int slot, float left) { return static_cast<float>(eng::rand() % 341) + left + 341 * (slot / 2); }

// x of a wind sprite that re-enters from above or below.
float windEntryX(float left) { return static_cast<float>(eng::rand() % 800) + left + 100; }

// The battlefield's left edge, battle-layer x.
float fieldLeft() { return Battlefield::Current().Background().left; }

}  // namespace

void CCountFunc::CreateWeather() {
    if (m_CommanderLevelSum < 30 || eng::rand() % 100 >= 20) return;

    int wind = 0;
    if (m_CommanderLevelSum >= 60 && eng::rand() % 100 <= 9) wind = eng::rand() % 2;
    const int rising = eng::rand() % 2;  // drawn for the wind too

    assert(m_GameLayer);  // CreateObject hands the battle layer over first
    if (!m_GameLayer) return;
    const float left = fieldLeft();

    // Shows `file` at `position`; a file that cannot be shown leaves the
    // slot without a sprite, and the weather goes on without it.
    auto show = [&](s_Weather& slot, const char* file, eng::Point position) {
        slot.m_WeatherImage = new ImageDraw(m_GameLayer, file, eng::Point(0.5f, 0.5f), 255, position, kWeatherZOrder);
        if (slot.m_WeatherImage.Sprite()) return;
        eng::logDebug("CreateWeather: %s could not be shown", file);
        slot.m_WeatherImage.reset();
    };

    char file[32];
    if (wind == 0) {
        // Integer arithmetic: -1 for a draw of 0, else 0.
        const int dx = (eng::rand() % 20 - 10) / 10;
        m_WeatherKind = WEATHER_CLOUD;
        for (int i = 0; i < kWeatherSlots; ++i) {
            s_Weather& cloud = m_Weather[i];
            double dy;
            if (rising == 0) {
                dy = -(eng::rand() % 10 / 10.0) - 0.1;
                cloud.m_Motion = kCloudFalling;
            } else {
                dy = eng::rand() % 10 / 10.0 + 0.1;
                cloud.m_Motion = kCloudRising;
            }
            cloud.m_Drift = eng::Point(static_cast<float>(dx), static_cast<float>(dy));
            const float x = cloudX(i, left);
            const float y = static_cast<float>(eng::rand() % 700);
            std::snprintf(file, sizeof file, "weather_cloud0%d.png", eng::rand() % 4 + 1);
            show(cloud, file, eng::Point(x, y));
        }
        return;
    }

    m_WeatherKind = WEATHER_WIND;
    for (int j = 0; j < kWindSprites; ++j) {
        SetWindWeather(j);
        const float x = static_cast<float>(eng::rand() % Battlefield::kWidth) + left;
        const float y = static_cast<float>(eng::rand() % 700);
        std::snprintf(file, sizeof file, "weather_wind0%d.png", eng::rand() % 2);
        show(m_Weather[j], file, eng::Point(x, y));
        const float rotation = static_cast<float>(eng::rand() % 360);
        m_Weather[j].m_WeatherImage.SetRotation(rotation);
    }
}

void CCountFunc::SetWindWeather(int j) {
    assert(j >= 0 && j < kWindSprites);
    if (j < 0 || j >= kWindSprites) return;
    s_Weather& sprite = m_Weather[j];
    if (j == 0) {
        sprite.m_Motion = eng::rand() % 4 + 1;
        m_WindTimer = eng::rand() % 7200 + 3600;
    } else {
        sprite.m_Motion = m_Weather[0].m_Motion;
    }
    const float s = static_cast<float>((eng::rand() % 30 + 10) / 10.0);
    switch (sprite.m_Motion) {
    case DIRECT_UP: sprite.m_Drift = eng::Point(0, s); break;
    case DIRECT_DOWN: sprite.m_Drift = eng::Point(0, -s); break;
    case DIRECT_RIGHT: sprite.m_Drift = eng::Point(s, 0); break;
    case DIRECT_LEFT: sprite.m_Drift = eng::Point(-s, 0); break;
    default: break;
    }
    if (j == 0) m_WindForce = eng::Point(sprite.m_Drift.x / 10, sprite.m_Drift.y / 10);
}

void CCountFunc::UpdateWeather() {
    const float halfW = DeviceWH::WH().x / 2;
    const float left = fieldLeft();

    if (m_WeatherKind == WEATHER_CLOUD) {
        for (int i = 0; i < kWeatherSlots; ++i) {
            s_Weather& cloud = m_Weather[i];
            if (!cloud.m_WeatherImage) continue;
            eng::Sprite* sprite = cloud.m_WeatherImage->m_Sprite;
            const eng::Point p = sprite->getPosition() + cloud.m_Drift;
            sprite->setPosition(p);
            // Clouds wrap only vertically, back into their own third.
            if (cloud.m_Motion == kCloudFalling && p.y < kWrapBelow) {
                const float x = cloudX(i, left);
                const float y = static_cast<float>(eng::rand() % 100 + 740);
                sprite->setPosition(x, y);
            } else if (cloud.m_Motion == kCloudRising && p.y > kWrapAbove) {
                const float x = cloudX(i, left);
                const float y = static_cast<float>(-100 - eng::rand() % 100);
                sprite->setPosition(x, y);
            }
        }
        return;
    }

    if (m_WeatherKind == WEATHER_WIND) {
        for (int j = 0; j < kWindSprites; ++j) {
            s_Weather& wind = m_Weather[j];
            if (!wind.m_WeatherImage) continue;
            eng::Sprite* sprite = wind.m_WeatherImage->m_Sprite;
            const eng::Point d = wind.m_Drift;
            const eng::Point p = sprite->getPosition() + d;
            sprite->setPosition(p);
            sprite->setRotation(sprite->getRotation() + 1);
            // A sprite wraps only at the edge it blows towards. The entry
            // points lie beyond the opposite wrap line (up to 100 points
            // beyond it sideways), so testing that line as well would throw
            // an entering sprite straight back out, frame after frame.
            if (d.y < 0 && p.y < kWrapBelow) {
                const float x = windEntryX(left);
                const float y = static_cast<float>(eng::rand() % 100 + 740);
                sprite->setPosition(x, y);
            } else if (d.y > 0 && p.y > kWrapAbove) {
                const float x = windEntryX(left);
                const float y = static_cast<float>(-100 - eng::rand() % 100);
                sprite->setPosition(x, y);
            } else if (d.x > 0 && p.x > halfW + 612) {
                const float x = (halfW - 612) - static_cast<float>(eng::rand() % 100);
                const float y = static_cast<float>(eng::rand() % 500 + 60);
                sprite->setPosition(x, y);
            } else if (d.x < 0 && p.x < halfW - 612) {
                const float x = (halfW + 612) + static_cast<float>(eng::rand() % 100);
                const float y = static_cast<float>(eng::rand() % 500 + 60);
                sprite->setPosition(x, y);
            }
        }
        --m_WindTimer;
    }
}
