// The scene-graph node: tree with tags, names and z-order, geometry, colour, actions and schedules.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/scheduler.h"

namespace eng {

class Action;
class Renderer;
class Touch;

// What a node draws with: its node-to-world transform and its displayed colour and opacity.
struct DrawContext {
    AffineTransform transform;
    Color3B color;
    std::uint8_t opacity = 255;
};

// What a node's pictures mean to the player, for the runner's screen check: `State` marks what
// carries the game (a board, its cells and grid lines, dots, paths, keys, markers, switch states,
// progress), which must stand out from what lies behind it; `Decoration` is what need not (a
// glow, a shadow, a backdrop). A node left at `Inherit` takes its nearest marked ancestor's role.
enum class DrawRole : std::uint8_t { Inherit, State, Decoration };

class Node : public Ref {
  public:
    // The tag of a node that was never given one; distinct from every tag a caller sets, 0 included.
    static constexpr int kNoTag = INT_MIN;

    static Node* create();
    Node();
    ~Node() override;
    // Second-stage set-up for subclasses made with new; false means the node is not usable.
    virtual bool init() { return true; }

    // ---- tree ----
    // Containers that hold their children elsewhere (a scroll view's inner container) override the
    // two-argument form; the others go through it.
    void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    // Children in draw order: z-order, then order of arrival.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // The first child in draw order with this tag, or nullptr.
    Node* getChildByTag(int tag) const;
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    Node* getChildByName(std::string_view name) const;
    template <typename T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Follows tags down the tree: {37, 45, 44} is child 44 of child 45 of child 37.
    Node* getChildByTagPath(std::span<const int> tags) const;
    Node* getChildByTagPath(std::initializer_list<int> tags) const {
        return getChildByTagPath(std::span<const int>(tags.begin(), tags.size()));
    }
    // The same with a text path, "37/45/44"; nullptr when a part is not an integer.
    Node* getChildByTagPath(std::string_view path) const;
    // Depth-first search of the whole subtree, in draw order.
    Node* findDescendantByTag(int tag) const;
    Node* findDescendantByName(std::string_view name) const;

    // With cleanup the node's actions and schedules stop. The node is released at the end of the
    // frame, so this is safe inside the node's own action or touch callback.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    bool isAncestorOf(const Node* node) const;

    // Children that belong to the node's own look (a button's images and title): drawn and entered
    // with it but absent from getChildren() and the lookups, so they never clash with callers' tags.
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child, bool cleanup = true);
    const std::vector<Node*>& getProtectedChildren() const;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The number an editor timeline finds this node by; kNoTag when the node is not animated.
    int getTimelineTag() const { return timelineTag_; }
    void setTimelineTag(int tag) { timelineTag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    void setDrawRole(DrawRole role) { drawRole_ = role; }
    DrawRole getDrawRole() const { return drawRole_; }
    int getLocalZOrder() const { return localZOrder_; }
    // Moves the node behind its later-arrived siblings of the same z, as a fresh arrival does.
    void setLocalZOrder(int z);
    void reorderChild(Node* child, int localZOrder);

    // ---- geometry ----
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the bottom-left corner; the anchor stays the centre of rotation
    // and scale. Layers and scenes start with it set.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // The x scale; callers that scale unevenly read x and y apart.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Clockwise degrees.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Mirrors what the node draws (its texture), not its children.
    virtual void setFlippedX(bool flipped) { flipX_ = flipped; }
    virtual void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- appearance ----
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // False when this node or any ancestor is hidden.
    bool isVisibleInTree() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // With cascading on, this node's displayed opacity (colour) multiplies into its children's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // ---- life cycle ----
    // onEnter when the node joins a running scene (resumes its actions and schedules), onExit when it
    // leaves (pauses them), cleanup when it is removed for good (stops them). Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses this node's actions, schedules and touch listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- scheduling ----
    // Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Scheduling a key that is already scheduled on this node updates its timing instead.
    void schedule(ScheduleCallback callback, const std::string& key) {
        schedule(std::move(callback), 0, kRepeatForever, 0, key);
    }
    void schedule(ScheduleCallback callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, kRepeatForever, 0, key);
    }
    void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
        schedule(std::move(callback), 0, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Member-function forms: schedule(&MyLayer::tick, 1.0f).
    template <typename T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, selector](float dt) { (self->*selector)(dt); }, interval, repeat, delay,
                 selectorKey(selector));
    }
    template <typename T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, 0, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <typename T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }
    void unscheduleAllCallbacks();

    // ---- drawing ----
    // Draws the subtree: children with negative z, this node, then the others.
    virtual void visit(Renderer& renderer, const DrawContext& parent);
    // Draws this node alone; the base draws nothing.
    virtual void draw(Renderer& /*renderer*/, const DrawContext& /*context*/) {}
    // Calls fn for every node of the subtree in draw order (hidden ones included).
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

  protected:
    DrawContext childContext(const DrawContext& parent) const;
    void markTransformDirty() { transformDirty_ = true; }

  private:
    void sortChildren() const;
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void attach(Node* child, int localZOrder);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    mutable std::vector<Node*> protected_;
    mutable bool protectedDirty_ = false;
    int tag_ = kNoTag;
    int timelineTag_ = kNoTag;
    std::string name_;
    DrawRole drawRole_ = DrawRole::Inherit;
    int localZOrder_ = 0;
    std::uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool flipX_ = false, flipY_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    bool visible_ = true;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace eng
