/*
 * Keeps a list of running actions per node and steps them in update(). entries_ owns the lists in
 * order, and byTarget_ finds the list of a node. Callbacks may add or remove actions while
 * update() walks the lists, so during that time a removed action leaves a null slot, and compact()
 * drops null slots and empty lists afterwards. Each listed action holds one reference, taken in
 * addAction() and given back in removeAt(); the node itself is not retained between updates.
 */
#include "engine/base/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/base/node.h"

namespace eng {

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // state.
        entries_.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
        e = entries_.back().get();
        byTarget_[target] = e;
    }
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) return;
    action->retain();
    e->actions.push_back(action);
    // Started last, when the action is already listed and retained, so code run from here can find
    // it.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& e, std::size_t index) {
    Action* a = e.actions[index];
    if (!a) return;
    needsCompact_ = true;
    if (updating_) {
        // update() is using indexes into this list, so the slot stays in place until compact().
        e.actions[index] = nullptr;
        needsCompact_ = true;
    } else {
        e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The action is out of the list before stop() runs, so calls back into the manager no longer
    // find it there.
    a->stop();
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : entries_) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i] == action) {
                removeAt(*e, i);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Goes backwards because outside update() removeAt() erases the slot and shifts the later ones
    // down.
    for (std::size_t i = e->actions.size(); i-- > 0;) removeAt(*e, i);
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeAt(*e, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (std::size_t i = e->actions.size(); i-- > 0;)
        if (e->actions[i] && e->actions[i]->getTag() == tag) removeAt(*e, i);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

std::size_t ActionManager::totalActionCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

std::vector<const Action*> ActionManager::runningActions(const Node* target) const {
    std::vector<const Action*> out;
    const Entry* e = find(target);
    if (!e || e->paused) return out;
    for (const Action* a : e->actions)
        if (a) out.push_back(a);
    return out;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries added by callbacks lie past this count and wait for the next update(). The
    // unique_ptr keeps e valid when entries_ grows.
    const std::size_t entryCount = entries_.size();
    for (std::size_t ei = 0; ei < entryCount; ++ei) {
        Entry* e = entries_[ei].get();
        if (e->paused || std::none_of(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }))
            continue;
        // A callback may drop the last outside reference to the node; keep it alive until the frame ends.
        Node* target = e->target;
        target->retain();
        // Likewise, actions added to this node while its own actions step are not reached in this
        // pass.
        const std::size_t actionCount = e->actions.size();
        for (std::size_t i = 0; i < actionCount && !e->paused; ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            // The step may remove its own action and drop the list's reference; this one keeps the
            // action alive until step() has returned.
            a->retain();
            a->step(dt);
            if (e->actions[i] == a && a->isDone()) removeAt(*e, i);
            a->release();
        }
        // When this is the last reference, the pool takes it over, so the node is deleted at the
        // next drain and not inside this loop.
        if (target->referenceCount() == 1)
            target->autorelease();
        else
            target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (auto& e : entries_) std::erase(e->actions, nullptr);
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->actions.empty()) return false;
        auto it = byTarget_.find(e->target);
        if (it != byTarget_.end() && it->second == e.get()) byTarget_.erase(it);
        return true;
    });
}

void ActionManager::clear() {
    bool wasUpdating = updating_;
    // Makes removeAt() leave null slots instead of erasing, so the forward loop skips no action.
    updating_ = true;
    for (auto& e : entries_)
        for (std::size_t i = 0; i < e->actions.size(); ++i) removeAt(*e, i);
    updating_ = wasUpdating;
    needsCompact_ = true;
    if (!updating_) compact();
}

}  // namespace eng
