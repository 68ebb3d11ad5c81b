#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/ui/HolderHandle.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "game/ui/ImageLabel.h"
#include "tests/support/EngineHarness.h"

using eng::Point;

namespace {

class HoldersTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    eng::Scene* scene = nullptr;
    void SetUp() override {
        scene = eng::Scene::create();
        h.runScene(scene);
        h.writePng("unit.png", 32, 40);
        h.writeFile("fonts/game.ttf", std::string("\x00\x01\x00\x00" "font", 8));
        h.writePng("fonts/number.png", 32, 16);
        h.writeFile("fonts/number.fnt",
                    "common lineHeight=16 base=13 scaleW=32 scaleH=16 pages=1\n"
                    "page id=0 file=\"number.png\"\n"
                    "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n");
        h.writePng("other.png", 8, 8);
    }
    // New holders, for the handles below.
    ImageDraw* draw(const char* file = "unit.png", eng::Node* parent = nullptr) {
        return new ImageDraw(parent ? parent : scene, file, Point(0.5f, 0.5f), 255, Point(100, 50), 3);
    }
    ImageLabel* label(const char* font = "fonts/game.ttf") {
        return new ImageLabel(scene, "Score", font, 12, Point(0.5f, 0.5f), 255, Point(100, 50), 3);
    }
    ImageFont* font(const char* fnt = "fonts/number.fnt") {
        return new ImageFont(scene, "11", fnt, 1, Point(0.5f, 0.5f), 255, Point(100, 50), 3);
    }
    size_t actions() const { return h.director()->getActionManager()->size(); }
    static eng::Action* forever() { return eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90)); }
};

}  // namespace

TEST_F(HoldersTest, ImageDrawSetsItsSpriteUpAndAddsIt) {
    ImageDraw holder(scene, "unit.png", Point(0.5f, 0), 300, Point(100, 50), 7);
    ASSERT_NE(holder.m_Sprite, nullptr);
    EXPECT_EQ(holder.m_Parent, scene);
    EXPECT_EQ(holder.m_Sprite->getParent(), scene);
    EXPECT_EQ(holder.m_Sprite->getLocalZOrder(), 7);
    EXPECT_EQ(holder.m_Sprite->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(holder.m_Sprite->getPosition(), Point(100, 50));
    EXPECT_EQ(holder.m_Sprite->getOpacity(), 44);  // the low 8 bits of 300
    EXPECT_EQ(holder.m_Sprite->getTexture()->getSampling(), eng::Sampling::Nearest);
}

TEST_F(HoldersTest, OpacityArgumentsKeepTheirLowEightBits) {
    struct Case {
        int given, stored;
    } cases[] = {{255, 255}, {256, 0}, {300, 44}, {100, 100}, {-1, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ImageDraw holder(scene, "unit.png", Point(), c.given, Point(), 0);
        EXPECT_EQ(holder.m_Sprite->getOpacity(), c.stored);
    }
}

TEST_F(HoldersTest, AMissingImageAddsNothing) {
    ImageDraw holder(scene, "absent.png", Point(), 255, Point(), 0);
    EXPECT_EQ(holder.m_Sprite, nullptr);
    EXPECT_EQ(holder.m_Parent, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(HoldersTest, SpriteRectIsTheUnitBodyBox) {
    EXPECT_EQ(ImageDraw::GetSpriteRect(Point(100, 200)), eng::Rect(88, 218, 24, 30));
}

TEST_F(HoldersTest, OutlinedLabelPutsFourBlackCopiesBeneathTheMainLabel) {
    ImageLabel label(scene, "Score", "fonts/game.ttf", 12, Point(0.5f, 0.5f), 255, Point(100, 50), 20);
    ASSERT_NE(label.m_Label, nullptr);
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 5u);
    const Point offsets[4] = {{99, 51}, {101, 51}, {99, 49}, {101, 49}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i], label.m_Shadow[i]);
        EXPECT_EQ(label.m_Shadow[i]->getPosition(), offsets[i]);
        EXPECT_EQ(label.m_Shadow[i]->getColor(), eng::Color3B::BLACK);
        EXPECT_EQ(label.m_Shadow[i]->getLocalZOrder(), 20);
        EXPECT_EQ(label.m_Shadow[i]->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(label.m_Shadow[i]->getSampling(), eng::Sampling::Nearest);
        EXPECT_EQ(label.m_Shadow[i]->getAnchorPoint(), Point(0.5f, 0.5f));
    }
    EXPECT_EQ(children[4], label.m_Label);  // added last: drawn on top
    EXPECT_EQ(label.m_Label->getPosition(), Point(100, 50));
    EXPECT_EQ(label.m_Label->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(label.m_Label->getString(), "Score");
}

TEST_F(HoldersTest, OnlyTheExactNameMarkerFeltIsTheSystemFont) {
    ImageLabel system(scene, "Friend", "Marker Felt", 14, Point(), 255, Point(), 0);
    ASSERT_NE(system.m_Label, nullptr);
    EXPECT_TRUE(system.m_Label->isSystemFont());
    EXPECT_EQ(system.m_Label->getSampling(), eng::Sampling::Linear);  // no sampling change

    ImageLabel misspelt(scene, "Friend", "Marker felt", 14, Point(), 255, Point(), 0);
    EXPECT_EQ(misspelt.m_Label, nullptr);  // taken as a font file, which does not exist
    EXPECT_EQ(scene->getChildrenCount(), 5u);
}

TEST_F(HoldersTest, ImageFontScalesAndAddsItsLabel) {
    ImageFont font(scene, "11", "fonts/number.fnt", 0.7f, Point(0.5f, 0.5f), 255, Point(10, 20), 1000);
    ASSERT_NE(font.m_Label, nullptr);
    EXPECT_EQ(font.m_Label->getParent(), scene);
    EXPECT_FLOAT_EQ(font.m_Label->getScale(), 0.7f);
    EXPECT_EQ(font.m_Label->getLocalZOrder(), 1000);
    EXPECT_EQ(font.m_Label->getPosition(), Point(10, 20));

    ImageFont missing(scene, "1", "fonts/none.fnt", 1, Point(), 255, Point(), 0);
    EXPECT_EQ(missing.m_Label, nullptr);
}

// --- the owning handles: the removal of an element, the operations that do
// nothing while there is nothing to show, and what an owner's death leaves.

// Of every kind: the nodes leave the scene with their running actions, the
// holder and (at the frame's clean-up) the nodes are freed, and the handle
// is empty; a second reset does nothing.
TEST_F(HoldersTest, ResetTakesTheNodesOffWithTheirActionsAndFreesEverything) {
    auto check = [&](auto& handle, auto make, size_t nodes) {
        const int before = eng::Node::liveCount();
        handle = make();
        ASSERT_EQ(scene->getChildrenCount(), nodes);
        for (eng::Node* n : scene->getChildren()) n->runAction(forever());
        ASSERT_EQ(actions(), nodes);

        handle.reset();
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_EQ(actions(), 0u);
        eng::AutoreleasePool::drain();
        EXPECT_EQ(eng::Node::liveCount(), before);
        handle.reset();
    };
    {
        SCOPED_TRACE("sprite");
        DrawHandle handle;
        check(handle, [&] { return draw(); }, 1);
    }
    {
        SCOPED_TRACE("outlined label");
        LabelHandle handle;
        check(handle, [&] { return label(); }, 5);
    }
    {
        SCOPED_TRACE("bitmap font");
        FontHandle handle;
        check(handle, [&] { return font(); }, 1);
    }
}

// An element can be removed from the call-back of its own action: it stays
// alive until the frame's clean-up, and the rest of the frame runs on.
TEST_F(HoldersTest, AnElementRemovesItselfFromItsOwnActionsCallBack) {
    LabelHandle banner;
    banner = label();
    int calls = 0;
    banner.RunOnEach([&](eng::Label*, Point) {
        return eng::Sequence::create({eng::DelayTime::create(0.05f), eng::CallFunc::create([&] {
                                          ++calls;
                                          banner.reset();  // the first to finish takes the five
                                      })});
    });
    h.step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(banner, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(actions(), 0u);
}

// Nothing shown: no handle, or a holder whose file failed. Every operation
// does nothing, an action is never started and no action is even made for
// an outlined label.
TEST_F(HoldersTest, AnEmptyHandleOrAFailedHolderTakesEveryOperationAsNothing) {
    eng::Texture* texture = eng::Sprite::create("other.png")->getTexture();
    struct Case {
        const char* what;
        ImageDraw* draw;
        ImageLabel* label;
    } cases[] = {{"empty", nullptr, nullptr},
                 {"failed", draw("missing.png"), label("fonts/missing.ttf")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawHandle image;
        LabelHandle text;
        image = c.draw;
        text = c.label;
        EXPECT_EQ(image.Sprite(), nullptr);
        EXPECT_EQ(text.Label(), nullptr);
        image.RunAction(forever());
        image.SetOpacity(100);
        image.SetColor(eng::Color3B(1, 2, 3));
        image.SetTexture(texture);
        image.SetScale(2);
        image.SetScale(2, 3);
        image.SetRotation(90);
        image.Pause();
        image.Resume();
        image.StopActions();
        int made = 0;
        const auto make = [&](eng::Label*, Point) {
            ++made;
            return forever();
        };
        text.RunOnEach(make);
        text.RunOnOutlines(make);
        text.SetText("x");
        text.SetOpacity(100);
        text.SetColor(eng::Color3B(1, 2, 3));
        text.SetOutlineColor(eng::Color3B(1, 2, 3));
        text.SetScale(2);
        EXPECT_EQ(made, 0);
        EXPECT_EQ(actions(), 0u);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        image.reset();
        text.reset();
    }
    FontHandle number;
    number = font("fonts/none.fnt");
    EXPECT_EQ(number.Label(), nullptr);
    number.reset();
    EXPECT_EQ(number, nullptr);
}

// Text, opacity, scale and actions go to all five labels, each action made
// for its own label with that label's offset from the main one; a colour
// goes to the main label alone, an outline colour to the four outlines.
TEST_F(HoldersTest, ALabelsOperationsReachItsFiveLabelsAndAColourOnlyTheMainOne) {
    LabelHandle text;
    text = label();
    text.SetText("Score 9");
    text.SetOpacity(300);  // its low 8 bits: 44
    text.SetScale(0.5f);
    text.SetColor(eng::Color3B(254, 222, 0));
    std::vector<eng::Label*> all = {text.Label()};
    for (eng::Label* outline : text->m_Shadow) all.push_back(outline);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->getString(), "Score 9");
        EXPECT_EQ(all[i]->getOpacity(), 44);
        EXPECT_FLOAT_EQ(all[i]->getScale(), 0.5f);
        EXPECT_EQ(all[i]->getColor(), i == 0 ? eng::Color3B(254, 222, 0) : eng::Color3B::BLACK);
    }
    text.SetOutlineColor(eng::Color3B(100, 11, 1));
    EXPECT_EQ(all[0]->getColor(), eng::Color3B(254, 222, 0));
    for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i]->getColor(), eng::Color3B(100, 11, 1)) << i;

    // A move by the same distance from each label's own place keeps the
    // outlines round the text.
    std::vector<eng::Label*> reached;
    text.RunOnEach([&](eng::Label* l, Point offset) {
        EXPECT_EQ(l->getPosition(), all[0]->getPosition() + offset) << reached.size();
        reached.push_back(l);
        return eng::MoveTo::create(0.1f, Point(300, 200) + offset);
    });
    EXPECT_EQ(reached, all);
    h.step(10);
    EXPECT_EQ(all[0]->getPosition(), Point(300, 200));
    EXPECT_EQ(all[1]->getPosition(), Point(299, 201));
    EXPECT_EQ(all[4]->getPosition(), Point(301, 199));

    reached.clear();
    text.RunOnOutlines([&](eng::Label* l, Point) {
        reached.push_back(l);
        return forever();
    });
    EXPECT_EQ(reached, std::vector<eng::Label*>(all.begin() + 1, all.end()));
}

TEST_F(HoldersTest, ASpritesOperationsReachItAndAnEmptySlotKeepsItsPicture) {
    DrawHandle image;
    image = draw();
    eng::Sprite* sprite = image.Sprite();
    ASSERT_NE(sprite, nullptr);
    image.SetOpacity(256);  // its low 8 bits: 0
    EXPECT_EQ(sprite->getOpacity(), 0);
    image.SetScale(104, 1);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 104);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);
    eng::Texture* shown = sprite->getTexture();
    image.SetTexture(nullptr);
    EXPECT_EQ(sprite->getTexture(), shown);
    eng::Texture* other = eng::Sprite::create("other.png")->getTexture();
    image.SetTexture(other);
    EXPECT_EQ(sprite->getTexture(), other);

    image.RunAction(forever());
    image.Pause();
    h.step(5);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 0);
    image.Resume();
    h.step(5);
    EXPECT_GT(sprite->getRotation(), 0);
    image.StopActions();
    EXPECT_EQ(actions(), 0u);
}

// A new holder takes the place of the one before, which leaves the screen
// and is freed rather than left behind unreachable; a moved holder has one
// owner, and the handle it moves to lets go of its own first.
TEST_F(HoldersTest, ANewHolderReplacesTheOneBeforeAndAMoveKeepsOneOwner) {
    const int before = eng::Node::liveCount();
    DrawHandle image;
    image = draw();
    ImageDraw* first = image;
    image = draw("other.png");
    EXPECT_NE(image, first);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], image.Sprite());

    DrawHandle moved(std::move(image));
    EXPECT_EQ(image, nullptr);
    ASSERT_NE(moved, nullptr);
    DrawHandle target;
    target = draw();
    target = std::move(moved);
    EXPECT_EQ(moved, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], target.Sprite());
    target.reset();
    eng::AutoreleasePool::drain();
    EXPECT_EQ(eng::Node::liveCount(), before);
}

// An owner that dies with its scene (the HUD, the title, the battle state)
// frees its holders and leaves the nodes to the scene graph, which frees
// them whenever it goes: before the owner or after it. Under the sanitizer
// build a leak or a touch of a freed node fails here.
TEST_F(HoldersTest, AnOwnersDeathFreesItsHoldersAndLeavesTheNodesToTheirParent) {
    struct Owner {
        DrawHandle image;
        LabelHandle text;
        FontHandle number;
        DrawHandle failed;
    };
    const int before = eng::Node::liveCount();
    for (bool parentGoesFirst : {false, true}) {
        SCOPED_TRACE(parentGoesFirst ? "parent first" : "owner first");
        auto* parent = new eng::Node();
        auto* owner = new Owner;
        owner->image = draw("unit.png", parent);
        owner->text = new ImageLabel(parent, "Team", "fonts/game.ttf", 12, Point(), 255, Point(), 1);
        owner->number = new ImageFont(parent, "11", "fonts/number.fnt", 1, Point(), 255, Point(), 1);
        owner->failed = draw("missing.png", parent);
        owner->image.RunAction(forever());
        // From here on only the parent keeps the nodes.
        eng::AutoreleasePool::drain();
        ASSERT_EQ(parent->getChildrenCount(), 7u);
        if (parentGoesFirst) {
            parent->release();  // the nodes are freed with it, at once
            delete owner;
        } else {
            delete owner;
            EXPECT_EQ(parent->getChildrenCount(), 7u) << "the nodes stay with their parent";
            parent->release();
        }
        eng::AutoreleasePool::drain();
        EXPECT_EQ(actions(), 0u);
        EXPECT_EQ(eng::Node::liveCount(), before);
    }
}
