#pragma once
#include "engine/action/Action.h"
#include "engine/scene/Geometry.h"

namespace eng {

// Instant actions act in their first step (at their place in a sequence).
// The `create` functions hand back an autoreleased action.

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(double t) override;

protected:
    Hide() = default;
};

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(double t) override;

protected:
    Show() = default;
};

// Puts the node at `position`.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(double t) override;

protected:
    explicit Place(const Point& position) : m_position(position) {}

private:
    Point m_position;
};

}  // namespace eng
