#pragma once
#include "engine/scene/Node.h"

namespace eng {

// A full-window node: content size = the window in design points, placed by
// its bottom-left corner, scaled and rotated around its centre.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    bool init() override;
};

// The root of what is shown; the director runs one at a time.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
};

}  // namespace eng
