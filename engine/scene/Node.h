#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace eng {

class Action;
class Renderer;

// The scene graph's node: a transform, a look, children and a life cycle.
//
// Children are kept in z order, then in the order they were added (stable).
// A parent retains its children; removing a child hands that reference to
// the autorelease pool, so a node removed during a frame (even from a
// call-back of its own action) is freed at the frame's clean-up point, never
// while the call-back runs.
//
// A removed child leaves its parent's list of children at once as far as
// anyone can see, but the list itself closes up in one pass when it is next
// read (or, at the latest, before the pool frees what was removed), so that
// many removals from one long list cost one pass, not one each.
//
// Opacity and colour belong to the node alone (they do not cascade);
// position, scale and rotation carry over to the children.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();

    // Life cycle hooks; an override calls the base hook.
    virtual bool init();
    // The node came on stage (its scene runs); children follow.
    virtual void onEnter();
    // The node leaves the stage; children first.
    virtual void onExit();
    // Stops the actions and schedules of this node and its descendants.
    virtual void cleanup();

    // --- tree -----------------------------------------------------------
    // The parent takes a reference on `child`; a child with a parent already
    // is refused (debug assert).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // `cleanup` stops the child's (and its descendants') actions and schedules.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // The first child with `tag` in child order, or null.
    Node* getChildByTag(int tag) const;
    // Children in draw order: z order, then insertion order.
    const std::vector<Node*>& getChildren() const {
        closeUpChildren();
        return m_children;
    }
    size_t getChildrenCount() const { return m_children.size() - m_childrenLeft; }
    Node* getParent() const { return m_parent; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- transform and look ----------------------------------------------
    virtual void setPosition(const Point& p) { m_position = p; }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }

    // 0..1 of the content size; the point that `position` places.
    virtual void setAnchorPoint(const Point& anchor) { m_anchor = anchor; }
    const Point& getAnchorPoint() const { return m_anchor; }
    Point getAnchorPointInPoints() const;
    // Layers and scenes place their bottom-left corner at `position` and use
    // the anchor only as the pivot of scale and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    virtual void setContentSize(const Size& size) { m_contentSize = size; }
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    void setScaleX(float sx) { m_scaleX = sx; }
    void setScaleY(float sy) { m_scaleY = sy; }
    // The x scale (the uniform scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise.
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }

    // 0..255, read back exactly as set.
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    // RGB tint.
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // The content rectangle (0, 0, content size) mapped into the parent's
    // space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;

    // True while the node is on stage (part of the running scene).
    bool isRunning() const { return m_running; }

    // --- actions ----------------------------------------------------------
    // Starts `action` on this node (now when on stage, else when it enters)
    // and returns it. The engine retains it until it is done.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Pausing holds this node's actions and schedules where they are; a flag,
    // not a counter. Children are not affected.
    virtual void pause() { m_paused = true; }
    virtual void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // --- per-frame schedules ---------------------------------------------
    // Calls `method` once a frame while the node is on stage and not paused.
    // Scheduling the same method twice keeps one schedule.
    template <class T>
    void schedule(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        scheduleCallback([self, method](float dt) { (self->*method)(dt); }, memberKey(method));
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleCallback(memberKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isCallbackScheduled(memberKey(method));
    }
    void scheduleCallback(std::function<void(float)> callback, const std::string& key);
    void unscheduleCallback(const std::string& key);
    bool isCallbackScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing ------------------------------------------------------------
    // Draws this node's own content; `world` maps its content space to the
    // window's design space.
    virtual void draw(Renderer& renderer, const AffineTransform& world);
    // Draws the subtree in order: children below z 0, this node, the rest.
    // Invisible nodes and their children are skipped.
    void visit(Renderer& renderer, const AffineTransform& parentWorld);
    // Every node of the subtree in draw order (visible or not).
    void collectInDrawOrder(std::vector<Node*>& out);

    // Nodes alive, for leak checks in tests.
    static int liveCount();
    // Closes up every list of children that children have left; the
    // autorelease pool does it before it frees anything.
    static void closeUpAllChildren();

    // Public so that the game can make and delete nodes it never adds (its
    // singletons and drawing holders); nodes in the tree belong to the tree.
    Node();
    ~Node() override;

private:
    friend class ActionManager;
    friend class Scheduler;
    template <class M>
    static std::string memberKey(M method) {
        std::string key(sizeof method, '\0');
        std::memcpy(&key[0], &method, sizeof method);
        return key;
    }
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup, bool release);
    // Where `child` stands in m_children (end() when it is not there); the
    // list is closed up first.
    std::vector<Node*>::iterator findChild(const Node* child);
    // Drops the children that left (their m_parent is no longer this node)
    // from m_children, in one pass.
    void closeUpChildren() const;

    Node* m_parent = nullptr;
    // May still hold children that left (m_childrenLeft of them), each alive
    // until the pool drains: the pool closes the list up first.
    mutable std::vector<Node*> m_children;
    mutable size_t m_childrenLeft = 0;
    bool m_leftBehindListed = false;  // in the list of nodes to close up
    int m_zOrder = 0;
    unsigned m_arrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;

    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    uint8_t m_opacity = 255;
    Color3B m_color = Color3B::WHITE;
    bool m_visible = true;
    bool m_ignoreAnchorForPosition = false;

    bool m_running = false;
    bool m_paused = false;
    int m_actionCount = 0;
    int m_scheduleCount = 0;
};

}  // namespace eng
