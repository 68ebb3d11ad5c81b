// One frame of 10,000 nodes, each running a move followed by a fade, on a
// running scene. Target: under 2 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"

using namespace eng;

namespace {

constexpr int kNodes = 10000;

void startSequence(Node* n) {
    n->setPosition(0, 0);
    n->setOpacity(255);
    n->runAction(Sequence::create(MoveTo::create(1.0f, Point(100, 50)), FadeTo::create(1.0f, 0)));
}

// A scene on stage with kNodes nodes, each running its sequence. The director
// lives from construction to destruction.
class Crowd {
public:
    Crowd() {
        Director::destroyInstance();
        Director* d = Director::getInstance();
        Scene* scene = Scene::create();
        d->runWithScene(scene);
        for (int i = 0; i < kNodes; ++i) {
            Node* n = Node::create();
            scene->addChild(n);
            m_nodes.push_back(n);  // owned by the scene
        }
        restart();
    }
    ~Crowd() { Director::destroyInstance(); }

    // Fresh sequences on every node, the made objects' pool references
    // dropped, so that timed frames only step.
    void restart() {
        for (Node* n : m_nodes) startSequence(n);
        AutoreleasePool::drain();
    }
    bool allDone() const { return Director::getInstance()->getActionManager()->size() == 0; }

private:
    std::vector<Node*> m_nodes;
};

// The whole frame (input, actions, schedules, clean-up, no drawing).
void BM_FrameOfTenThousandSequences(benchmark::State& state) {
    Crowd crowd;
    Director* d = Director::getInstance();
    for (auto _ : state) {
        d->stepFrame();
        if (crowd.allDone()) {  // after 2 s of frames: both halves get measured
            state.PauseTiming();
            crowd.restart();
            state.ResumeTiming();
        }
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_FrameOfTenThousandSequences)->Unit(benchmark::kMicrosecond);

// The action manager's step alone.
void BM_ActionStepOfTenThousandSequences(benchmark::State& state) {
    Crowd crowd;
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state) {
        actions->update(1.0 / 60.0);
        if (crowd.allDone()) {
            state.PauseTiming();
            crowd.restart();
            state.ResumeTiming();
        }
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_ActionStepOfTenThousandSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
