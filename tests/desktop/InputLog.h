#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"

namespace desktoptest {

// Listens on `node` for every touch (claiming each) and key, and keeps one
// line per delivery, prefixed with the director's frame count at the time:
//   "1 began 10,20", "2 moved 11,20", "3 ended 11,20", "3 cancelled 11,20",
//   "4 key pressed 6", "4 key released 6".
// Points are rounded to tenths of a point.
class InputLog {
public:
    explicit InputLog(eng::Node* node) {
        eng::EventDispatcher* d = eng::Director::getInstance()->getEventDispatcher();
        auto* touches = eng::EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            add("began", t);
            return true;
        };
        touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) { add("moved", t); };
        touches->onTouchEnded = [this](eng::Touch* t, eng::Event*) { add("ended", t); };
        touches->onTouchCancelled = [this](eng::Touch* t, eng::Event*) { add("cancelled", t); };
        d->addEventListenerWithSceneGraphPriority(touches, node);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::KeyCode k, eng::Event*) { addKey("pressed", k); };
        keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) { addKey("released", k); };
        d->addEventListenerWithSceneGraphPriority(keys, node);
    }

    std::vector<std::string> lines;

private:
    static std::string number(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", std::round(v * 10.0f) / 10.0f);
        return text;
    }
    std::string frame() const { return std::to_string(eng::Director::getInstance()->getTotalFrames() + 1) + " "; }
    void add(const char* what, eng::Touch* t) {
        lines.push_back(frame() + what + " " + number(t->getLocation().x) + "," + number(t->getLocation().y));
    }
    void addKey(const char* what, eng::KeyCode k) {
        lines.push_back(frame() + "key " + what + " " + std::to_string(static_cast<int>(k)));
    }
};

}  // namespace desktoptest
