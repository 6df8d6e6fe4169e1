/*
 * Implements the scene-graph tree: reference-counted nodes with ordinary and protected children, a
 * cached local transform, and enter, exit and cleanup calls that spread down the subtree. Adding a
 * child retains it and enters it at once when the parent is running; removing it exits it,
 * optionally cleans it up and hands the reference to the autorelease pool. Both child lists are
 * sorted lazily by z-order and arrival number, and drawing and touch ranking walk them the same
 * way. Actions and schedules live in the director's services with the node as target, so entering,
 * exiting and pausing are passed on to them.
 */
#include "engine/base/node.h"

#include <algorithm>
#include <charconv>

#include "engine/actions/action.h"
#include "engine/base/action_manager.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/notification_center.h"
#include "engine/base/touch.h"
#include "engine/platform/log.h"

namespace eng {

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // The services were given this node's address as target or observer, so their entries must go
    // before the memory does.
    Director& d = Director::instance();
    d.getScheduler().unscheduleAllForTarget(this);
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
    NotificationCenter::instance().removeAllObservers(this);
    for (Node* c : children_) {
        // A child may outlive this node through another reference, so its parent pointer is
        // cleared before the release.
        c->parent_ = nullptr;
        c->release();
    }
    for (Node* c : protected_) {
        c->parent_ = nullptr;
        c->release();
    }
    if (userObject_) userObject_->release();
}

// ---- tree ----

void Node::addChild(Node* child) {
    // A null child is passed on so that the four-way check in the main overload logs the refusal.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent will be refused, so its tag is left alone.
    if (child && !child->parent_) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && !child->parent_) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    // The ancestor test stops a root from being added beneath itself, which would make the parent
    // and child walks endless.
    if (!child || child == this || child->parent_ || child->isAncestorOf(this)) {
        logError("Node::addChild: refused a null child, a child that has a parent, or a cycle");
        return;
    }
    children_.push_back(child);
    childrenDirty_ = true;
    attach(child, localZOrder);
}

// Shared end of both add methods. The caller has already listed the child, so an onEnter override
// finds it among its siblings. The reference taken here is the tree's own, given back on removal
// or in the parent's destructor.
void Node::attach(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrival_ = Director::instance().nextArrivalOrder();
    // A parent that is not running skips this; its own onEnter() reaches the child later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addProtectedChild(Node* child, int localZOrder) {
    if (!child || child == this || child->parent_ || child->isAncestorOf(this)) {
        logError("Node::addProtectedChild: refused a null child, a child that has a parent, or a cycle");
        return;
    }
    protected_.push_back(child);
    protectedDirty_ = true;
    attach(child, localZOrder);
}

void Node::removeProtectedChild(Node* child, bool cleanup) {
    auto it = std::find(protected_.begin(), protected_.end(), child);
    if (it == protected_.end()) return;
    // Exit and cleanup run while parent_ is still set, so overrides can reach the parent.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    protected_.erase(it);
    child->autorelease();
}

const std::vector<Node*>& Node::getProtectedChildren() const {
    if (protectedDirty_) {
        // std::sort is not stable; the rising arrival numbers keep siblings of equal z in the
        // order they were added.
        std::sort(protected_.begin(), protected_.end(), [](const Node* a, const Node* b) {
            return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                      : a->arrival_ < b->arrival_;
        });
        protectedDirty_ = false;
    }
    return protected_;
}

bool Node::isAncestorOf(const Node* node) const {
    // The walk starts at the parent, so a node is not its own ancestor, and the add methods test
    // for that case separately.
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Sorting first makes duplicate tags predictable: the match with the lowest z, then the
    // earliest arrival, wins.
    sortChildren();
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    sortChildren();
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::getChildByTagPath(std::span<const int> tags) const {
    const Node* n = this;
    for (int t : tags) {
        n = n->getChildByTag(t);
        if (!n) return nullptr;
    }
    // An empty path gives null rather than this node.
    return tags.empty() ? nullptr : const_cast<Node*>(n);
}

Node* Node::getChildByTagPath(std::string_view path) const {
    std::vector<int> tags;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        int v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // Each part must be a whole integer: "2/15" becomes 2 then 15, while "2/x", "/2" and
        // "2//3" give null. A trailing slash is accepted, because the remaining path is then empty
        // and the loop ends.
        if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return nullptr;
        tags.push_back(v);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return getChildByTagPath(std::span<const int>(tags));
}

Node* Node::findDescendantByTag(int tag) const {
    // Depth-first: a child's entire subtree is searched before its next sibling, so a deep match
    // can win over a shallower one further on.
    for (Node* c : getChildren()) {
        if (c->tag_ == tag) return c;
        if (Node* d = c->findDescendantByTag(tag)) return d;
    }
    return nullptr;
}

Node* Node::findDescendantByName(std::string_view name) const {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
        if (Node* d = c->findDescendantByName(name)) return d;
    }
    return nullptr;
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Erasing keeps the remaining order, so the list need not be marked dirty.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // The pool drops the tree's reference at the end of the frame, so a node removed from inside its
    // own callback lives until that callback has returned.
    child->autorelease();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        // Not an ordinary child, so the protected list is tried; a node in neither list is
        // ignored.
        removeProtectedChild(child, cleanup);
        return;
    }
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Works from the back, so each erase shifts nothing, and tests for empty every time, so children
// added by an exit callback go too. Protected children stay.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // A fresh arrival number moves the node in front of siblings with equal z, even when z does
    // not change.
    arrival_ = Director::instance().nextArrivalOrder();
    if (parent_) {
        // The node does not know which of the two lists holds it, so both are marked.
        parent_->childrenDirty_ = true;
        parent_->protectedDirty_ = true;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

// ---- geometry ----

void Node::setPosition(Vec2 p) {
    // The geometry setters only store and mark; the matrix is built on the next request, so
    // several changes cost one rebuild. World transforms are not cached, so descendants need no
    // marking.
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    size_ = size;
    transformDirty_ = true;
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// The factors act from right to left: anchor to origin, scale, rotate, move. With anchor points
// (50, 25), scale 2 and position (200, 100), the corner (0, 0) goes to (-50, -25), then (-100,
// -50), then (100, 50).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 anchorPts = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Adding the scaled anchor back makes the position that of the unrotated bottom-left corner:
    // in the same example pos becomes (300, 150) and the corner lands on (200, 100).
    if (ignoreAnchor_) pos += Vec2(anchorPts.x * scaleX_, anchorPts.y * scaleY_);
    AffineTransform t = AffineTransform::translation(pos.x, pos.y);
    // Node rotation is clockwise in degrees while the matrix turns counter-clockwise, hence the
    // minus.
    if (rotation_ != 0) t = t * AffineTransform::rotation(-degreesToRadians(rotation_));
    if (scaleX_ != 1 || scaleY_ != 1) t = t * AffineTransform::scaling(scaleX_, scaleY_);
    if (anchorPts.x != 0 || anchorPts.y != 0)
        t = t * AffineTransform::translation(-anchorPts.x, -anchorPts.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the innermost transform is applied first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates, grows when the node is rotated and takes no account
    // of children.
    return getNodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // Measures from the anchor point instead of the bottom-left corner.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives (0, 0), which cannot be told apart from a touch on the node's corner.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// ---- appearance ----

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    int o = opacity_;
    // Stops at the first ancestor that does not cascade, so nothing above it contributes. An
    // opacity of 200 under a cascading 128 gives 200 * 128 / 255 = 100; int holds the product that
    // a byte could not.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255;
    return static_cast<std::uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
    int r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing keeps the object alive when the same one is set again.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter: a child added by one of their overrides is then entered by
    // attach(), and it is not in the copied list, so it enters once.
    running_ = true;
    // Copies, because an override may add or remove siblings.
    std::vector<Node*> kids = getProtectedChildren();
    kids.insert(kids.end(), getChildren().begin(), getChildren().end());
    for (Node* c : kids) c->onEnter();
    // Starts the actions and schedules that were added while the node was not running.
    resume();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added meanwhile is not entered.
    running_ = false;
    std::vector<Node*> kids = getProtectedChildren();
    kids.insert(kids.end(), getChildren().begin(), getChildren().end());
    for (Node* c : kids) c->onExit();
}

void Node::cleanup() {
    // Applies to the whole subtree but leaves touch listeners registered; the destructor removes
    // those.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> kids = getProtectedChildren();
    kids.insert(kids.end(), getChildren().begin(), getChildren().end());
    for (Node* c : kids) c->cleanup();
}

void Node::pause() {
    // Affects this node alone, not its children. The touch dispatcher also checks the pause state,
    // so the node's scene-graph listeners fall silent.
    paused_ = true;
    Director& d = Director::instance();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    Director& d = Director::instance();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Outside a running scene the action is added paused, and resume() in onEnter() sets it going.
    Director::instance().getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::instance().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::instance().getActionManager().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ----

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node, which is why the destructor must unschedule
    // it.
    Director::instance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                                       !running_ || paused_);
}

void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(callback), this, key, interval, repeat, delay,
                                                 !running_ || paused_);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler& s = Director::instance().getScheduler();
    s.unscheduleAllForTarget(this);
    // Keeps the pause state, which unscheduling dropped.
    if (paused_) s.pauseTarget(this);
}

// ---- drawing ----

DrawContext Node::childContext(const DrawContext& parent) const {
    DrawContext c;
    c.transform = parent.transform * getNodeToParentTransform();
    // Bytes are promoted to int before multiplying, and the division rounds down: 128 under 128
    // gives 64.
    c.opacity = static_cast<std::uint8_t>(opacity_ * parent.opacity / 255);
    c.color = {static_cast<std::uint8_t>(color_.r * parent.color.r / 255),
               static_cast<std::uint8_t>(color_.g * parent.color.g / 255),
               static_cast<std::uint8_t>(color_.b * parent.color.b / 255)};
    return c;
}

void Node::visit(Renderer& renderer, const DrawContext& parent) {
    // Hiding a node skips its whole subtree.
    if (!visible_) return;
    // A parent passes its displayed colour and opacity down only when it cascades them.
    DrawContext self = childContext(parent);
    DrawContext forChildren = self;
    // 255 and white are neutral factors, so ordinary children start from their own values.
    if (!cascadeOpacity_) forChildren.opacity = 255;
    if (!cascadeColor_) forChildren.color = Color3B::WHITE;
    sortChildren();
    // A widget's own parts (a button's images, a scroll view's inner container) are protected
    // children: they draw before the ordinary children of the same side of the node itself, and they
    // always take the widget's colour and opacity, so a tinted button whose colour does not cascade
    // still shows its tint while its captions keep their own colours.
    const auto& prot = getProtectedChildren();
    // The two cursors carry on from the negative part to the rest. With a protected child at -1
    // and ordinary ones at -2 and 1, the order is protected -1, ordinary -2, the node itself,
    // ordinary 1.
    std::size_t i = 0, p = 0;
    for (; p < prot.size() && prot[p]->localZOrder_ < 0; ++p) prot[p]->visit(renderer, self);
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, forChildren);
    draw(renderer, self);
    for (; p < prot.size(); ++p) prot[p]->visit(renderer, self);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, forChildren);
}

// Must keep the same order as visit(): the touch dispatcher ranks nodes by it, and a difference
// would send taps to nodes drawn behind others. Unlike visit(), it does not skip hidden nodes.
void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    sortChildren();
    const auto& prot = getProtectedChildren();
    std::size_t i = 0, p = 0;
    for (; p < prot.size() && prot[p]->localZOrder_ < 0; ++p) prot[p]->walkInDrawOrder(fn);
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->walkInDrawOrder(fn);
    fn(this);
    for (; p < prot.size(); ++p) prot[p]->walkInDrawOrder(fn);
    for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn);
}

}  // namespace eng
