/*
 * Runs the scene graph: it links children to parents in draw order, passes stage entry, exit and
 * clean-up down the tree, and composes transforms for drawing and conversion. Removal is done in
 * two steps: a child loses its m_parent at once, and the parent's list drops the stale entry when
 * closeUpChildren next runs. Code that reads m_children therefore closes it up first, and a shared
 * list remembers which parents still need it. Actions and schedules live in the director's
 * managers; counts in the node let most calls skip them when there are none.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
// One counter for all nodes, so that siblings with equal z order can be told apart by when they
// came.
unsigned g_nextArrival = 1;
int g_liveNodes = 0;
// Nodes whose list of children holds children that left.
std::vector<Node*> g_leftBehind;
}  // namespace

void Node::closeUpChildren() const {
    if (m_childrenLeft == 0) return;
    // A changed m_parent is the only mark of a child that left, so this reads every entry; each
    // must still be alive at this point.
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [this](const Node* c) { return c->m_parent != this; }),
                     m_children.end());
    m_childrenLeft = 0;
}

void Node::closeUpAllChildren() {
    std::vector<Node*> nodes;
    // Swapped out first, and each flag is cleared, so that a later removal can list its parent
    // again.
    nodes.swap(g_leftBehind);
    for (Node* n : nodes) {
        n->m_leftBehindListed = false;
        n->closeUpChildren();
    }
}

// Relies on the child's z order and arrival number being those it was sorted by; look it up before
// changing either.
std::vector<Node*>::iterator Node::findChild(const Node* child) {
    closeUpChildren();
    // Found by its place in the order: no walk over a long list of siblings.
    // Children stand in z order, then in the order they arrived.
    auto it = std::lower_bound(m_children.begin(), m_children.end(), child, [](const Node* n, const Node* c) {
        return n->m_zOrder < c->m_zOrder || (n->m_zOrder == c->m_zOrder && n->m_arrival < c->m_arrival);
    });
    if (it != m_children.end() && *it == child) return it;
    // Falls back to a plain walk when the ordered search misses; a node that is not in the list
    // yields end().
    return std::find(m_children.begin(), m_children.end(), child);
}

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() { ++g_liveNodes; }

Node::~Node() {
    --g_liveNodes;
    closeUpChildren();
    // Otherwise the shared list would keep a pointer to a deleted node.
    if (m_leftBehindListed) g_leftBehind.erase(std::find(g_leftBehind.begin(), g_leftBehind.end(), this));
    if (Director* d = Director::peekInstance()) {
        if (m_actionCount > 0) d->getActionManager()->removeAllActionsFromTarget(this);
        if (m_scheduleCount > 0) d->getScheduler()->unscheduleAll(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    if (m_parent) {
        // Deleted directly while still attached: just unlink.
        auto it = m_parent->findChild(this);
        if (it != m_parent->m_children.end()) m_parent->m_children.erase(it);
        m_parent = nullptr;
    }
    // Emptied before any release, so nothing that runs during one finds a half-released list.
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        // Cleared before the release: if this was the last reference, the child's destructor would
        // otherwise look itself up in this dying parent.
        child->m_parent = nullptr;
        child->release();
    }
}

int Node::liveCount() { return g_liveNodes; }

bool Node::init() { return true; }

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks enters at once through
    // addChild; the m_running test below then keeps it from entering twice.
    m_running = true;
    closeUpChildren();
    std::vector<Node*> children = m_children;
    // Hooks may add or remove siblings, so the walk uses a copy, and the extra references keep
    // each child alive until it ends.
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        if (c->m_parent == this && !c->m_running) c->onEnter();
    }
    for (Node* c : children) c->release();
    if (m_actionCount > 0) Director::getInstance()->getActionManager()->startPending(this);
}

void Node::onExit() {
    closeUpChildren();
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // Skips a child that an earlier sibling's onExit has already removed.
        if (c->m_parent == this && c->m_running) c->onExit();
    }
    for (Node* c : children) c->release();
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    closeUpChildren();
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->cleanup();
}

// The shorter overloads end in the three-argument one and keep the child's own z order and tag
// where none is given. Null is passed on for that one to refuse.
void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child != nullptr && "addChild: null child");
    assert(child != this && "addChild: a node cannot be its own child");
    // Asserts disappear in builds with NDEBUG; there these checks refuse the call quietly.
    if (!child || child == this) return;
    assert(child->m_parent == nullptr && "addChild: the child already has a parent");
    if (child->m_parent) return;
    // A child that left and comes back must not stand in the list twice.
    closeUpChildren();
    child->retain();
    child->m_zOrder = localZOrder;
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child);
    // Comes last, so the child's onEnter already sees its parent, and the reference is held even
    // if the hook removes it again.
    if (m_running) child->onEnter();
}

void Node::insertChild(Node* child) {
    child->m_arrival = g_nextArrival++;
    // After every sibling with a z order <= the child's: stable by arrival.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child->m_zOrder,
                                [](int z, const Node* n) { return z < n->m_zOrder; });
    // With siblings at z 0, 0, 1, 2, a new child at z 1 lands at index 3, behind its equal.
    m_children.insert(pos, child);
}

void Node::setLocalZOrder(int z) {
    if (!m_parent) {
        m_zOrder = z;
        return;
    }
    // It goes after every sibling of z order <= z, as a new arrival: only
    // the siblings between its old and its new place move.
    const auto from = m_parent->findChild(this);  // closes the list up
    std::vector<Node*>& siblings = m_parent->m_children;
    m_zOrder = z;
    m_arrival = g_nextArrival++;
    const auto above = [](int zz, const Node* n) { return zz < n->m_zOrder; };
    const auto before = std::upper_bound(siblings.begin(), from, z, above);
    // The child lies outside both ranges searched, so its new z order does not upset them. From A0
    // B1 C1 D3, moving D to 0 rotates it down to A D B C, while moving A to 1 rotates it up to B C
    // A D.
    if (before != from)
        std::rotate(before, from, from + 1);
    else
        std::rotate(from, from + 1, std::upper_bound(from + 1, siblings.end(), z, above));
}

void Node::detachChild(Node* child, bool cleanup, bool release) {
    // Exit and cleanup run while the child still has its parent, so their hooks can use it.
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // A hook may have removed the child itself; going on would count it and give up its reference
    // twice.
    if (child->m_parent != this) return;  // gone meanwhile
    // It leaves the list now; the list closes up with the next read.
    child->m_parent = nullptr;
    // Keeps getChildrenCount right while the stale entry is still in the list.
    ++m_childrenLeft;
    if (!m_leftBehindListed) {
        m_leftBehindListed = true;
        g_leftBehind.push_back(this);
    }
    // The parent's reference goes to the pool: freed at the frame's end.
    if (release) child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup, true);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Index and parent are tested anew at each step, because a hook that reads the list closes it up
// and shifts the places.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // From the last; children that a leaving child's onExit adds go too.
    for (closeUpChildren(); !m_children.empty(); closeUpChildren())
        for (size_t i = m_children.size(); i-- > 0;)
            if (i < m_children.size() && m_children[i]->m_parent == this) detachChild(m_children[i], cleanup, true);
}

Node* Node::getChildByTag(int tag) const {
    closeUpChildren();
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Point Node::getAnchorPointInPoints() const {
    return Point(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
}

AffineTransform Node::getNodeToParentTransform() const {
    const Point pivot = getAnchorPointInPoints();
    Point origin = m_position;
    if (m_ignoreAnchorForPosition) origin += pivot;
    // Applied from right to left: pivot to the origin, scale, rotate, then move. With size 100 x
    // 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner (0, 0) goes to (-50,
    // -25), (-100, -50) and ends at (100, 50).
    return AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotationClockwise(m_rotation) *
           AffineTransform::scaling(m_scaleX, m_scaleY) * AffineTransform::translation(-pivot.x, -pivot.y);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, up to the root. Nothing is cached, so every call
    // walks the whole chain.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return getNodeToWorldTransform().inverted().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Action* Node::runAction(Action* action) {
    assert(action && "runAction: null action");
    if (!action) return nullptr;
    // Passing m_running tells the manager whether the node is on stage; for one that is not,
    // onEnter later calls startPending.
    Director::getInstance()->getActionManager()->addAction(action, this, m_running);
    return action;
}

void Node::stopAllActions() {
    if (m_actionCount > 0) Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && m_actionCount > 0) Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (m_actionCount > 0) Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    if (m_actionCount == 0) return nullptr;
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    if (m_actionCount == 0) return 0;
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleCallback(std::function<void(float)> callback, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback));
}

void Node::unscheduleCallback(const std::string& key) {
    if (m_scheduleCount > 0) Director::getInstance()->getScheduler()->unschedule(this, key);
}

bool Node::isCallbackScheduled(const std::string& key) const {
    return m_scheduleCount > 0 && Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (m_scheduleCount > 0) Director::getInstance()->getScheduler()->unscheduleAll(this);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!m_visible) return;
    closeUpChildren();
    const AffineTransform world = parentWorld * getNodeToParentTransform();
    size_t i = 0;
    // The list is sorted, so the children below zero form its front part. With z orders -1, 0 and
    // 2 the drawing order is -1, this node, 0, 2.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, world);
}

void Node::collectInDrawOrder(std::vector<Node*>& out) {
    closeUpChildren();
    size_t i = 0;
    // The same walk as in visit, without the visibility test; the two must keep the same order.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->collectInDrawOrder(out);
    out.push_back(this);
    for (; i < m_children.size(); ++i) m_children[i]->collectInDrawOrder(out);
}

}  // namespace eng
