/*
 * Each action here applies one setter to its target when update() arrives, whatever t is.
 */
#include "engine/action/Instant.h"

#include "engine/scene/Node.h"

namespace eng {

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(double) {
    // The target is null before a start and after a stop.
    if (m_target) m_target->setVisible(false);
}

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(double) {
    if (m_target) m_target->setVisible(true);
}

Place* Place::create(const Point& position) {
    auto* a = new Place(position);
    a->autorelease();
    return a;
}

void Place::update(double) {
    if (m_target) m_target->setPosition(m_position);
}

}  // namespace eng
