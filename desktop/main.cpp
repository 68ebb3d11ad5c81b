// The program a player runs. Until the game and the SDL drawing exist it
// runs a small demo scene headless and prints what it shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/action/Basic.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::createWithRect("My Game", eng::Rect(0, 0, 1136, 640));
    view->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);

    eng::Scene* scene = eng::Scene::create();
    eng::Node* squad = eng::Node::create();
    squad->setPosition(284, 160);
    scene->addChild(squad);
    int ticks = 0;
    squad->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([&] {
                                               std::printf("demo: one second after start (frame %d)\n", ticks);
                                           })));
    squad->scheduleCallback([&](float) { ++ticks; }, "tick");
    director->runWithScene(scene);
    for (int f = 0; f < frames && !director->isEndRequested(); ++f) director->stepFrame();
    std::printf("demo: ran %d frames headless (no display drawing yet)\n", ticks);
    eng::Director::destroyInstance();
    return 0;
}
