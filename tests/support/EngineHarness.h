#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Input.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace harness {

// A fresh engine for one test: a director with a view of the given window
// size (design width 568, fixed-width policy), a temporary asset root that
// is deleted afterwards, frame stepping and injected input. Destroying the
// harness tears the director down.
class EngineHarness {
public:
    explicit EngineHarness(eng::Size windowPixels = eng::Size(1136, 640));
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    eng::Director* director() const { return eng::Director::getInstance(); }
    eng::Size winSize() const { return director()->getWinSize(); }

    // The temporary asset root, and files in it (folders made as needed).
    const std::string& assetRoot() const { return m_root; }
    std::string writeFile(const std::string& name, const std::string& bytes) const;
    // A PNG of one colour (0xRRGGBBAA).
    std::string writePng(const std::string& name, int width, int height, uint32_t rgba = 0xFFFFFFFF) const;

    // Runs `scene` as the first scene (it comes on stage at once).
    void runScene(eng::Scene* scene) const;
    void step(int frames = 1) const;
    // Steps round(seconds x 60) frames.
    void stepSeconds(double seconds) const;

    // Input in design points, delivered in the next frame.
    void touchDown(const eng::Point& p, int id = 0) const;
    void touchMove(const eng::Point& p, int id = 0) const;
    void touchUp(const eng::Point& p, int id = 0) const;
    void keyRelease(eng::KeyCode key) const;

    // Depth-first searches and views of a tree.
    static eng::Node* findByTag(eng::Node* root, int tag);
    static eng::Node* findByName(eng::Node* root, const std::string& name);
    static std::vector<eng::Node*> allNodes(eng::Node* root);
    // One line a node, indented: "name tag=.. z=.. pos=(x,y)".
    static std::string dump(eng::Node* root);

private:
    std::string m_root;
};

}  // namespace harness
