/*
 * Routes touches to registered listeners. Each new finger gets a Touch stored by id, and a freshly
 * ordered list of listeners is offered it until one that swallows claims it or an event is
 * stopped. Moves, ends and cancels then go only to listeners holding a claim on that id. Ordering
 * asks the director's running scene for its draw order, so the front-most node hears first.
 * Callbacks may add or remove listeners, which is why dispatch walks a list of strong references
 * and checks registration again at each step.
 */
#include "engine/base/event_dispatcher.h"

#include <algorithm>

#include "engine/base/director.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/node.h"
#include "engine/base/scene.h"
#include "engine/base/touch.h"
#include "engine/platform/log.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    // The creating reference goes to the autorelease pool; registration takes its own, so callers
    // need not release anything.
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

EventDispatcher::~EventDispatcher() {
    clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
    // A second registration would leave two entries for one listener, while detach() gives back a
    // single reference.
    if (!listener || !node || listener->registered_) {
        logError("EventDispatcher: refused a null or already registered listener");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    // Priority 0 is how ordered() recognises a scene-graph listener, which is why the fixed
    // variant refuses it.
    listener->fixedPriority_ = 0;
    listener->order_ = ++order_;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) {
        logError("EventDispatcher: refused a null, registered or priority-0 fixed listener");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = ++order_;
    listeners_.push_back(listener);
}

// Expects the listener to be out of listeners_ already. Clearing registered_ makes a dispatch in
// progress skip it, and release() comes last because it may destroy the object.
void EventDispatcher::detach(EventListenerTouchOneByOne* l) {
    l->registered_ = false;
    l->node_ = nullptr;
    l->claimed_.clear();
    l->release();
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    // Detaching waits until the erase is finished: a release can destroy a callback's captures,
    // even a node whose destructor calls this method again, and the vector must not be half-edited
    // then.
    std::vector<EventListenerTouchOneByOne*> gone;
    std::erase_if(listeners_, [&](EventListenerTouchOneByOne* l) {
        bool match = l->node_ == node || (recursive && l->node_ && node->isAncestorOf(l->node_));
        if (match) gone.push_back(l);
        return match;
    });
    for (auto* l : gone) detach(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListenerTouchOneByOne*> gone;
    // The swap leaves listeners_ empty before any release runs, so re-entrant calls see a
    // consistent list.
    gone.swap(listeners_);
    for (auto* l : gone) detach(l);
}

void EventDispatcher::clear() {
    removeAllEventListeners();
    // Active touches are forgotten without a cancel callback; no listener is left to hear one.
    touches_.clear();
    enabled_ = true;
}

bool EventDispatcher::canReceive(const EventListenerTouchOneByOne& l) {
    if (!l.registered_ || !l.enabled_) return false;
    // A fixed-priority listener has no node, so only its own flags count.
    if (!l.node_) return true;
    return l.node_->isRunning() && !l.node_->isPaused() && l.node_->isVisibleInTree();
}

std::vector<RefPtr<EventListenerTouchOneByOne>> EventDispatcher::ordered() const {
    // Builds the delivery order as strong references. With fixed priorities 3, -1 and -5 and two
    // nodes ranked 0 and 4, the result is -5, -1, rank 4, rank 0, 3.
    std::vector<EventListenerTouchOneByOne*> negative, graph, positive;
    for (auto* l : listeners_) {
        if (l->fixedPriority_ < 0)
            negative.push_back(l);
        else if (l->fixedPriority_ > 0)
            positive.push_back(l);
        else
            graph.push_back(l);
    }
    // On equal priority the earlier registration goes first, the reverse of the rule for listeners
    // sharing a node.
    auto byPriority = [](const EventListenerTouchOneByOne* a, const EventListenerTouchOneByOne* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    std::vector<RefPtr<EventListenerTouchOneByOne>> out;
    out.reserve(listeners_.size());
    for (auto* l : negative) out.emplace_back(l);
    if (!graph.empty()) {
        if (Scene* scene = Director::instance().getRunningScene()) {
            std::unordered_map<const Node*, std::size_t> rank;
            std::size_t next = 0;
            // A later drawn node gets a higher rank. The walk includes hidden nodes, so a listener
            // whose node was hidden still appears here and can receive the end of a touch it
            // claimed.
            scene->walkInDrawOrder([&](Node* n) { rank[n] = next++; });
            std::vector<std::pair<std::size_t, EventListenerTouchOneByOne*>> ranked;
            for (auto* l : graph) {
                auto it = rank.find(l->node_);
                // Nodes outside the running scene have no rank, and their listeners drop out.
                if (it != rank.end()) ranked.emplace_back(it->second, l);
            }
            // Front-most first; among listeners of one node, the latest added first.
            std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first > b.first : a.second->order_ > b.second->order_;
            });
            for (auto& [r, l] : ranked) out.emplace_back(l);
        }
    }
    for (auto* l : positive) out.emplace_back(l);
    return out;
}

void EventDispatcher::dispatchBegan(Touch* touch,
                                    const std::vector<RefPtr<EventListenerTouchOneByOne>>& order) {
    for (const auto& l : order) {
        // Checked at each step because an earlier callback may have hidden, paused or removed what
        // follows.
        if (!canReceive(*l) || !l->onTouchBegan) continue;
        Event event(l->node_);
        bool claimed = l->onTouchBegan(touch, &event);
        // A listener that removed itself in its callback records no claim, though its stop request
        // still counts.
        if (!claimed || !l->registered_) {
            if (event.isStopped()) break;
            continue;
        }
        l->claimed_.push_back(touch->getId());
        if (l->swallow_ || event.isStopped()) break;
    }
}

void EventDispatcher::dispatchOther(Phase phase, Touch* touch,
                                    const std::vector<RefPtr<EventListenerTouchOneByOne>>& order) {
    for (const auto& l : order) {
        if (!l->registered_ || !l->hasClaimed(touch->getId())) continue;
        // The claim goes before the callback, so code called from it already sees the touch as
        // finished. Moves keep the claim.
        if (phase != Phase::Moved) std::erase(l->claimed_, touch->getId());
        Event event(l->node_);
        // Read before the callback, which may change the setting.
        bool swallow = l->swallow_;
        switch (phase) {
            case Phase::Moved:
                // Only moves need a node that can receive; ends and cancels skip that test.
                if (canReceive(*l) && l->onTouchMoved) l->onTouchMoved(touch, &event);
                break;
            case Phase::Ended:
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                break;
            case Phase::Cancelled:
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                break;
        }
        if (swallow || event.isStopped()) break;
    }
}

void EventDispatcher::touchesBegan(std::span<const TouchPoint> touches) {
    if (!enabled_) return;
    for (const TouchPoint& p : touches) {
        if (touches_.count(p.id)) continue;  // a second begin of a finger that is down is ignored
        RefPtr<Touch> t = adopt(new Touch(p.id, p.location));
        touches_[p.id] = t;
        // The order is rebuilt for each touch, so changes made by one finger's callbacks apply to
        // the next finger.
        dispatchBegan(t.get(), ordered());
    }
}

void EventDispatcher::other(Phase phase, std::span<const TouchPoint> touches) {
    for (const TouchPoint& p : touches) {
        auto it = touches_.find(p.id);
        // Ids without a recorded begin are ignored, for example a finger that went down while the
        // dispatcher was disabled.
        if (it == touches_.end()) continue;
        // This reference keeps the touch alive after its map entry is erased below.
        RefPtr<Touch> t = it->second;
        t->moveTo(p.location);
        // The entry goes even while dispatch is disabled; otherwise the id would still count as
        // down and its next begin would be ignored.
        if (phase != Phase::Moved) touches_.erase(it);
        if (enabled_) dispatchOther(phase, t.get(), ordered());
    }
}

void EventDispatcher::touchesMoved(std::span<const TouchPoint> touches) {
    other(Phase::Moved, touches);
}
void EventDispatcher::touchesEnded(std::span<const TouchPoint> touches) {
    other(Phase::Ended, touches);
}
void EventDispatcher::touchesCancelled(std::span<const TouchPoint> touches) {
    other(Phase::Cancelled, touches);
}

}  // namespace eng
