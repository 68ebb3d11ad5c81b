/*
 * Sets up window-sized nodes and lets a layer switch its key events on and off through a listener
 * it holds. The listener pointer doubles as the enabled state.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
}

Layer::~Layer() {
    if (m_keyboard) m_keyboard->release();  // the node's listeners go with the node
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Asking for the state already in force does nothing, so a layer never registers two
    // listeners.
    if (enabled == (m_keyboard != nullptr)) return;
    if (!enabled) {
        // Unregistered while our reference still keeps it alive.
        dispatcher->removeEventListener(m_keyboard);
        m_keyboard->release();
        m_keyboard = nullptr;
        return;
    }
    m_keyboard = EventListenerKeyboard::create();
    m_keyboard->retain();
    // Captures the bare layer pointer, so the listener must not fire once the layer is gone.
    m_keyboard->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    m_keyboard->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyboard, this);
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

}  // namespace eng
