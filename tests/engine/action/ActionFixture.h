#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineHarness.h"

// A running scene to put nodes on, frames stepped one by one.
class ActionFixture : public ::testing::Test {
protected:
    harness::EngineHarness h;
    eng::Scene* scene = nullptr;

    void SetUp() override {
        scene = eng::Scene::create();
        h.runScene(scene);
    }
    // A plain node on stage.
    eng::Node* addNode() {
        eng::Node* n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
    // Steps frames until `done` answers true; the frame number, or -1 after
    // `limit` frames.
    int framesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int f = 1; f <= limit; ++f) {
            h.step();
            if (done()) return f;
        }
        return -1;
    }
};
