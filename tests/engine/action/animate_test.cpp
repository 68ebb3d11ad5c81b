#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/engine/action/ActionFixture.h"

using namespace eng;

namespace {

// A sprite showing part of "base.png" and three frame images of different
// sizes, so that the content size tells which frame shows.
class AnimateTest : public ActionFixture {
protected:
    Sprite* sprite = nullptr;
    Texture* base = nullptr;
    std::vector<Texture*> frames;
    const Rect baseRect = Rect(0, 0, 3, 3);

    void SetUp() override {
        ActionFixture::SetUp();
        h.writePng("base.png", 5, 5);
        for (int i = 1; i <= 3; ++i) h.writePng("f" + std::to_string(i) + ".png", 10 * i, 10 * i);
        sprite = Sprite::create("base.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setTextureRect(baseRect);
        scene->addChild(sprite);
        base = sprite->getTexture();
        TextureCache* cache = h.director()->getTextureCache();
        for (int i = 1; i <= 3; ++i) frames.push_back(cache->addImage("f" + std::to_string(i) + ".png"));
    }
    Animate* makeAnimate(bool restore) {
        Animate* a = Animate::create(Animation::createWithFiles({"f1.png", "f2.png", "f3.png"}, 0.1f));
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // The frame index on the sprite (-1: none of the frames).
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->getTexture() == frames[i]) return int(i);
        return -1;
    }
};

}  // namespace

TEST_F(AnimateTest, EachFrameShowsFromItsIndexTimesTheDelay) {
    sprite->runAction(makeAnimate(false));
    std::vector<int> got;
    for (int f = 1; f <= 20; ++f) {
        h.step();
        got.push_back(shown());
        if (f == 17) {
            EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
        }
    }
    // Frame 0 from the first step, frame 1 from 0.1 s (step 6), frame 2 from
    // 0.2 s (step 12); the last frame stays after the end at 0.3 s.
    const std::vector<int> want = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(got, want);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));  // the whole new texture
}

TEST_F(AnimateTest, RestoringTheOriginalFrameOnEndOrStop) {
    struct Case {
        const char* name;
        bool restore;
        int stopAtFrame;  // 0: runs to its end
        int wantFrame;    // -1: the original texture and rectangle
    } cases[] = {
        {"ends, restores", true, 0, -1},
        {"ends, keeps the last frame", false, 0, 2},
        {"stopped, restores", true, 8, -1},
        {"stopped, keeps the frame it shows", false, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setTexture(base);
        sprite->setTextureRect(baseRect);
        sprite->runAction(makeAnimate(c.restore));
        if (c.stopAtFrame) {
            h.step(c.stopAtFrame);
            sprite->stopAllActions();
        }
        h.step(30);
        EXPECT_EQ(shown(), c.wantFrame);
        if (c.wantFrame < 0) {
            EXPECT_EQ(sprite->getTexture(), base);
            EXPECT_EQ(sprite->getTextureRect(), baseRect);
        }
    }
}

TEST_F(AnimateTest, RepeatedItStartsOverEachRound) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        sprite->setTexture(base);
        sprite->runAction(Sequence::create(Repeat::create(makeAnimate(restore), 2), DelayTime::create(0.1f)));
        std::vector<int> got;
        for (int f = 1; f <= 40; ++f) {
            h.step();
            got.push_back(shown());
        }
        std::vector<int> want = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,  // round 1
                                 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};  // round 2
        // The second round ends in step 36.
        want.insert(want.end(), 40 - want.size(), restore ? -1 : 2);
        EXPECT_EQ(got, want);
    }
}

TEST_F(AnimateTest, AMissingFrameFileGivesAnEmptyFrame) {
    LogCapture log;
    sprite->runAction(Animate::create(Animation::createWithFiles({"f1.png", "missing.png"}, 0.1f)));
    h.step(5);
    EXPECT_EQ(shown(), 0);
    h.step();
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->isEmpty());
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.containsDebug("missing.png"));
    h.step(10);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(AnimateTest, AnAnimationHoldsItsTexturesUntilItIsDone) {
    const int texturesBefore = Texture::liveCount();
    Texture* a = Texture::createEmpty();
    Texture* b = Texture::createEmpty();
    Animation* animation = Animation::createWithTextures({a, nullptr, b}, 0.05f);
    a->release();  // the animation's references remain
    b->release();
    EXPECT_EQ(animation->getFrameCount(), 2u);
    EXPECT_EQ(Texture::liveCount(), texturesBefore + 2);
    sprite->runAction(Animate::create(animation));
    h.step(2);
    EXPECT_EQ(sprite->getTexture(), a);
    h.step();
    EXPECT_EQ(sprite->getTexture(), b);
    h.step(3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(Texture::liveCount(), texturesBefore + 1);  // b, on the sprite
    sprite->setTexture(base);
    EXPECT_EQ(Texture::liveCount(), texturesBefore);
}

// The sprite is freed while the action (which would restore a frame) still
// runs on it: the action must not touch what is left of the sprite.
TEST_F(AnimateTest, ASpriteFreedWithAnAnimationOnItIsLetGoCleanly) {
    const int nodesBefore = Node::liveCount();
    Sprite* s = Sprite::createWithTexture(base);
    scene->addChild(s);
    s->runAction(makeAnimate(true));
    h.step(3);
    scene->removeChild(s, false);  // no clean-up: the action stays registered
    h.step();
    EXPECT_EQ(Node::liveCount(), nodesBefore);
    EXPECT_EQ(h.director()->getActionManager()->size(), 0u);
}
