// The map objects' animation on the frame clock: passable obstacles loop
// four frames, pollution pools puff now and then, fire traps burst every 300
// frames (and burn units only while the burst runs).
#include <cassert>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSound.h"
#include "game/battle/director/CountFunc.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

// "<stem>_0<n>.png" for each n.
std::vector<std::string> frameFiles(const char* stem, std::initializer_list<int> numbers) {
    std::vector<std::string> files;
    for (int n : numbers) files.push_back(std::string(stem) + "_0" + std::to_string(n) + ".png");
    return files;
}

}  // namespace

void CCountFunc::updateLandAnimation() {
    for (int i = 0; i < kObjectSlots; ++i) {
        s_Stone& stone = m_Stone[i];
        if (!stone.m_ObjectImage) continue;
        eng::Sprite* sprite = stone.m_ObjectImage->m_Sprite;
        switch (stone.m_ObjectKind) {
        case OBJECT_PASS_2X2:
        case OBJECT_PASS_2X4:
        case OBJECT_PASS_4X2: {
            ++stone.m_ObjectTimer;
            if (stone.m_ObjectTimer % 5 == 0) {
                const int frame = (stone.m_ObjectTimer % 20) / 5;
                // A frame not loaded leaves the obstacle as it is rather than blanking it.
                const int shape = stone.m_ObjectKind - OBJECT_PASS_2X2;
                if (eng::Texture* texture = m_ImageLoading->m_Texture[TextureSlot::PassObject(shape, frame)])
                    sprite->setTexture(texture);
            }
            break;
        }
        case OBJECT_POLLUTION_3X4:
        case OBJECT_POLLUTION_4X3: {
            if (--stone.m_ObjectTimer > 0) break;
            stone.m_ObjectTimer = eng::rand() % 120 + 120;
            const char* stem = stone.m_ObjectKind == OBJECT_POLLUTION_3X4 ? "obj_pollution_3x4" : "obj_pollution_4x3";
            eng::Animation* puff = eng::Animation::createWithFiles(frameFiles(stem, {1, 2, 3, 4, 5, 6, 0}), 0.1f);
            sprite->runAction(eng::Sequence::create(eng::Animate::create(puff)));
            break;
        }
        case OBJECT_TRAPFIRE_1X3:
        case OBJECT_TRAPFIRE_3X1: {
            if (--stone.m_ObjectTimer > 0) break;
            stone.m_ObjectTimer = 300;
            stone.m_Burning = true;
            GameSound::PlayEffect("fire.wav");
            const char* stem = stone.m_ObjectKind == OBJECT_TRAPFIRE_1X3 ? "obj_trapfire_1x3" : "obj_trapfire_3x1";
            eng::Animation* burst =
                eng::Animation::createWithFiles(frameFiles(stem, {1, 2, 3, 4, 3, 4, 5, 6, 7, 0}), 0.05f);
            sprite->runAction(eng::Sequence::create(eng::Animate::create(burst),
                                                    eng::CallFunc::create(this, &CCountFunc::finishLandEffect, i)));
            break;
        }
        default:  // mud and non-passable obstacles stand still
            break;
        }
    }
}

void CCountFunc::finishLandEffect(int slot) {
    assert(slot >= 0 && slot < kObjectSlots);
    if (slot < 0 || slot >= kObjectSlots) return;
    m_Stone[slot].m_Burning = false;
}
